#include "hosts/sdl/indexed_frame.h"

namespace sdlhost {

void drawIndexedFrame(const IndexedFrame& frame, std::vector<std::uint32_t>& rgb) {
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels == nullptr) {
        rgb.clear();
        return;
    }
    const std::size_t count = static_cast<std::size_t>(frame.width) * frame.height;
    rgb.resize(count);
    for (std::size_t i = 0; i < count; ++i) rgb[i] = frame.palette[frame.pixels[i] & 15] & 0xFFFFFF;
}

}  // namespace sdlhost
