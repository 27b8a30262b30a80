#include "hosts/sdl/graphics_source.h"

namespace sdlhost {

// No graphics library is linked in yet: graphics mode shows black.
std::optional<IndexedFrame> graphicsFrame() {
    return std::nullopt;
}

}  // namespace sdlhost
