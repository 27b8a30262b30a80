/*
 * Packs the graphics library's current screen into an IndexedFrame, or gives nothing when the size
 * and the pixels do not fit together.
 */
#include "hosts/sdl/graphics_source.h"

#include "platform/graph/graph_view.h"

namespace sdlhost {

// The graphics library's view of its framebuffer, as it stands.
std::optional<IndexedFrame> graphicsFrame() {
    const int width = graph::view::width(), height = graph::view::height();
    const auto pixels = graph::view::pixels();
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return std::nullopt;
    IndexedFrame frame;
    frame.width = width;
    frame.height = height;
    // Borrowed, not copied: the frame points into the library's framebuffer, while the palette is
    // held by value.
    frame.pixels = pixels.data();
    frame.palette = graph::view::paletteRgb();
    frame.changes = graph::view::changes();
    return frame;
}

}  // namespace sdlhost
