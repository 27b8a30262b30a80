/*
 * Turns the cells of the text screen into 32-bit pixels, either afresh into a caller's vector or
 * into a painter's own vector that lives from frame to frame. Both ways share one walk over the
 * cells, which works out the look of each (character, colours, cursor rows) and hands it to a
 * callback. One callback draws at once; the other first compares the look with the one it drew
 * there last. A cell is drawn from the font table and masks computed at compile time.
 */
#include "hosts/common/text_renderer.h"

#include "hosts/common/vga_font.h"

namespace hosts {
namespace {

// For each byte of a glyph row, its eight pixels as masks (all ones where
// the bit is set): a row is drawn without a branch per pixel.
struct RowMasks {
    // Row byte 0x81 gives all ones at pixels 0 and 7 and zero between them, as bit 7 is the
    // leftmost pixel.
    std::array<std::array<std::uint32_t, GlyphWidth>, 256> of{};
    constexpr RowMasks() {
        for (int bits = 0; bits < 256; ++bits)
            for (int x = 0; x < GlyphWidth; ++x)
                of[bits][x] = (bits & (0x80 >> x)) != 0 ? 0xFFFFFFFFu : 0u;
    }
};
constexpr RowMasks RowMasks;

using CellLook = TextPainter::CellLook;

// The cursor covers its rows in the cell's true ink, blinking or not.
void drawCell(const CellLook& look, std::uint32_t* out) {
    const std::uint32_t paper = VgaPalette[look.paper];
    // Where the mask is all ones, paper ^ (ink ^ paper) is the ink; where it is zero, the paper
    // stays.
    const std::uint32_t inkXorPaper = VgaPalette[look.ink] ^ paper;
    const std::uint8_t* glyph = VgaFont8x16[look.ch];
    for (int y = 0; y < GlyphHeight; ++y, out += TextScreenWidth) {
        // The default rows of -1 to -1 match no y, so a cell without the cursor goes on to its
        // glyph.
        if (y >= look.cursorFirst && y <= look.cursorLast) {
            for (int x = 0; x < GlyphWidth; ++x) out[x] = VgaPalette[look.trueInk];
            continue;
        }
        const std::array<std::uint32_t, GlyphWidth>& mask = RowMasks.of[glyph[y]];
        for (int x = 0; x < GlyphWidth; ++x) out[x] = paper ^ (inkXorPaper & mask[x]);
    }
}

// Cell 81 is row 1, column 1, so it starts at pixel 1 * 16 * 640 + 1 * 8 = 10248.
std::uint32_t* cellPixels(std::vector<std::uint32_t>& pixels, std::size_t index) {
    const std::size_t row = index / crt::Columns, col = index % crt::Columns;
    return pixels.data() + row * GlyphHeight * TextScreenWidth + col * GlyphWidth;
}

// Calls draw(index, look) for each cell, row by row, into pixels of the
// screen's size.
template <typename Draw>
void forEachCell(const crt::Screen& screen, bool blinkVisible, int cursorX, int cursorY,
                 std::uint16_t cursorShape, std::vector<std::uint32_t>& pixels, Draw draw) {
    // Must come before the first draw, which writes through pointers into this vector. At the
    // right size already, it keeps the pixels, which the painter needs for the cells it skips.
    pixels.resize(static_cast<std::size_t>(TextScreenWidth) * TextScreenHeight);
    const CursorRows cursor = cursorRows(cursorShape);
    std::size_t index = 0;
    for (int row = 0; row < crt::Rows; ++row) {
        for (int col = 0; col < crt::Columns; ++col, ++index) {
            const crt::Cell cell = screen[row][col];
            CellLook look{cell.ch, static_cast<std::uint8_t>(cell.attr & 15),
                          static_cast<std::uint8_t>((cell.attr >> 4) & 7),
                          static_cast<std::uint8_t>(cell.attr & 15)};
            // trueInk is left alone, so the cursor still shows on a cell that is blinked off.
            if (!blinkVisible && (cell.attr & 0x80) != 0) look.ink = look.paper;
            if (cursor.visible && col + 1 == cursorX && row + 1 == cursorY) {
                look.cursorFirst = static_cast<std::int8_t>(cursor.first);
                look.cursorLast = static_cast<std::int8_t>(cursor.last);
            }
            draw(index, look);
        }
    }
}

}  // namespace

CursorRows cursorRows(std::uint16_t shape) {
    const int start = shape >> 8;
    const int end = shape & 0xFF;
    CursorRows rows;
    if ((start & 0x20) != 0 || start > end || start >= 8) return rows;
    rows.visible = true;
    rows.first = start * 2;
    // Shape 0x0607 covers rows 12 to 15; 0x060D does too, as an end line of 8 or more is cut to
    // the last row.
    rows.last = end >= 8 ? GlyphHeight - 1 : end * 2 + 1;
    return rows;
}

void renderTextScreen(const crt::Screen& screen, bool blinkVisible, int cursorX, int cursorY,
                      std::uint16_t cursorShape, std::vector<std::uint32_t>& pixels) {
    forEachCell(screen, blinkVisible, cursorX, cursorY, cursorShape, pixels,
                [&](std::size_t index, const CellLook& look) {
                    drawCell(look, cellPixels(pixels, index));
                });
}

const std::vector<std::uint32_t>& TextPainter::paint(const crt::Screen& screen, bool blinkVisible,
                                                     int cursorX, int cursorY,
                                                     std::uint16_t cursorShape) {
    // Read before the walk sizes the vector: on the first paint looks_ describes nothing drawn
    // yet, so its matches must not count.
    const bool whole = pixels_.empty();
    forEachCell(screen, blinkVisible, cursorX, cursorY, cursorShape, pixels_,
                [&](std::size_t index, const CellLook& look) {
                    if (!whole && looks_[index] == look) return;
                    looks_[index] = look;
                    drawCell(look, cellPixels(pixels_, index));
                });
    return pixels_;
}

}  // namespace hosts
