/*
 * Looks up each framebuffer index in the current palette.
 */
#include "hosts/common/graph_renderer.h"

#include "platform/graph/graph_view.h"

namespace hosts {

void renderGraphics(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    width = graph::view::width();
    height = graph::view::height();
    const auto indices = graph::view::pixels();
    const auto rgb = graph::view::paletteRgb();
    pixels.resize(indices.size());
    // The mask keeps the index within 0 to 15, so 17 reads colour 1.
    for (std::size_t i = 0; i < indices.size(); ++i) pixels[i] = rgb[indices[i] & 15];
}

}  // namespace hosts
