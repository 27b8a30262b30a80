#include "hosts/common/text_renderer.h"

#include "hosts/common/vga_font.h"

namespace hosts {

CursorRows cursorRows(std::uint16_t shape) {
    const int start = shape >> 8;
    const int end = shape & 0xFF;
    CursorRows rows;
    if ((start & 0x20) != 0 || start > end || start >= 8) return rows;
    rows.visible = true;
    rows.first = start * 2;
    rows.last = end >= 8 ? kGlyphHeight - 1 : end * 2 + 1;
    return rows;
}

void renderTextScreen(const crt::Screen& screen, bool blinkVisible, int cursorX, int cursorY,
                      std::uint16_t cursorShape, std::vector<std::uint32_t>& pixels) {
    pixels.resize(static_cast<std::size_t>(kTextScreenWidth) * kTextScreenHeight);
    const CursorRows cursor = cursorRows(cursorShape);
    for (int row = 0; row < crt::kRows; ++row) {
        for (int col = 0; col < crt::kColumns; ++col) {
            const crt::Cell cell = screen[row][col];
            const std::uint32_t paper = kVgaPalette[(cell.attr >> 4) & 7];
            const bool inkShown = blinkVisible || (cell.attr & 0x80) == 0;
            const std::uint32_t trueInk = kVgaPalette[cell.attr & 15];
            const std::uint32_t ink = inkShown ? trueInk : paper;
            const bool hasCursor = cursor.visible && col + 1 == cursorX && row + 1 == cursorY;
            const std::uint8_t* glyph = kVgaFont8x16[cell.ch];
            std::uint32_t* out = pixels.data() +
                                 static_cast<std::size_t>(row) * kGlyphHeight * kTextScreenWidth +
                                 static_cast<std::size_t>(col) * kGlyphWidth;
            for (int y = 0; y < kGlyphHeight; ++y) {
                if (hasCursor && y >= cursor.first && y <= cursor.last) {
                    for (int x = 0; x < kGlyphWidth; ++x) out[x] = trueInk;
                } else {
                    const std::uint8_t bits = glyph[y];
                    for (int x = 0; x < kGlyphWidth; ++x) {
                        out[x] = (bits & (0x80 >> x)) != 0 ? ink : paper;
                    }
                }
                out += kTextScreenWidth;
            }
        }
    }
}

}  // namespace hosts
