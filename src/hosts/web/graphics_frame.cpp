#include "hosts/web/graphics_frame.h"

#include "platform/console.h"
#include "platform/graph/graph_view.h"

namespace web {

// The graphics library's own framebuffer and palette, read in place.
std::optional<IndexedFrame> currentGraphicsFrame() {
    if (!bios::graphicsMode() || graph::view::width() <= 0 || graph::view::height() <= 0)
        return std::nullopt;
    IndexedFrame frame;
    frame.width = graph::view::width();
    frame.height = graph::view::height();
    frame.indices = graph::view::pixels().data();
    frame.palette = graph::view::paletteRgb();
    return frame;
}

}  // namespace web
