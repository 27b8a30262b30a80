// Pictures for the page's canvas: RGBA bytes (red, green, blue, alpha in that
// order, row-major from the top-left), the layout of the canvas's ImageData.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace web {

// A graphics screen as the graphics library holds it: width × height palette
// indices, row-major from the top-left, and the 16 colours they stand for
// (0xRRGGBB). An index above 15 shows its low four bits, as the EGA's
// 16-colour palette does.
struct IndexedFrame {
    int width = 0;
    int height = 0;
    const std::uint8_t* indices = nullptr;
    std::array<std::uint32_t, 16> palette{};
};

// 0xRRGGBB pixels (the text renderer's) -> RGBA, opaque.
void rgbToRgba(const std::vector<std::uint32_t>& rgb, std::vector<std::uint8_t>& rgba);

// The graphics screen -> RGBA. False (rgba left empty) when the frame has no
// pixels or no size.
bool indexedToRgba(const IndexedFrame& frame, std::vector<std::uint8_t>& rgba);

}  // namespace web
