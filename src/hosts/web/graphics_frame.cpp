#include "hosts/web/graphics_frame.h"

namespace web {

// The graphics library is not part of this build yet: until it is, graphics
// mode shows no picture. Wire this to the library's read-only view of its
// framebuffer and palette.
std::optional<IndexedFrame> currentGraphicsFrame() {
    return std::nullopt;
}

}  // namespace web
