#include "hosts/common/text_renderer.h"

#include "hosts/common/vga_font.h"

namespace hosts {
namespace {

// For each byte of a glyph row, its eight pixels as masks (all ones where
// the bit is set): a row is drawn without a branch per pixel.
struct RowMasks {
    std::array<std::array<std::uint32_t, kGlyphWidth>, 256> of{};
    constexpr RowMasks() {
        for (int bits = 0; bits < 256; ++bits)
            for (int x = 0; x < kGlyphWidth; ++x)
                of[bits][x] = (bits & (0x80 >> x)) != 0 ? 0xFFFFFFFFu : 0u;
    }
};
constexpr RowMasks kRowMasks;

// How the cell at row, col looks: the ink drawn (the paper while a blinking
// cell is in its off phase) and the cursor's rows on it.
struct CellLook {
    std::uint8_t ch, ink, paper;
    int cursorFirst = -1, cursorLast = -1;
};

CellLook lookOf(const crt::Cell& cell, bool blinkVisible, bool hasCursor,
                const CursorRows& cursor) {
    CellLook look{cell.ch, static_cast<std::uint8_t>(cell.attr & 15),
                  static_cast<std::uint8_t>((cell.attr >> 4) & 7)};
    if (!blinkVisible && (cell.attr & 0x80) != 0) look.ink = look.paper;
    if (hasCursor) {
        look.cursorFirst = cursor.first;
        look.cursorLast = cursor.last;
    }
    return look;
}

// The cursor covers its rows in the cell's true ink, blinking or not.
void drawCell(const CellLook& look, std::uint8_t trueInk, std::uint32_t* out) {
    const std::uint32_t paper = kVgaPalette[look.paper];
    const std::uint32_t inkXorPaper = kVgaPalette[look.ink] ^ paper;
    const std::uint8_t* glyph = kVgaFont8x16[look.ch];
    for (int y = 0; y < kGlyphHeight; ++y, out += kTextScreenWidth) {
        if (y >= look.cursorFirst && y <= look.cursorLast) {
            for (int x = 0; x < kGlyphWidth; ++x) out[x] = kVgaPalette[trueInk];
            continue;
        }
        const std::array<std::uint32_t, kGlyphWidth>& mask = kRowMasks.of[glyph[y]];
        for (int x = 0; x < kGlyphWidth; ++x) out[x] = paper ^ (inkXorPaper & mask[x]);
    }
}

std::uint32_t* cellPixels(std::vector<std::uint32_t>& pixels, int row, int col) {
    return pixels.data() + static_cast<std::size_t>(row) * kGlyphHeight * kTextScreenWidth +
           static_cast<std::size_t>(col) * kGlyphWidth;
}

}  // namespace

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
            const bool hasCursor = cursor.visible && col + 1 == cursorX && row + 1 == cursorY;
            drawCell(lookOf(cell, blinkVisible, hasCursor, cursor), cell.attr & 15,
                     cellPixels(pixels, row, col));
        }
    }
}

const std::vector<std::uint32_t>& TextPainter::paint(const crt::Screen& screen, bool blinkVisible,
                                                     int cursorX, int cursorY,
                                                     std::uint16_t cursorShape) {
    const bool whole = pixels_.empty();
    pixels_.resize(static_cast<std::size_t>(kTextScreenWidth) * kTextScreenHeight);
    const CursorRows cursor = cursorRows(cursorShape);
    for (int row = 0; row < crt::kRows; ++row) {
        for (int col = 0; col < crt::kColumns; ++col) {
            const crt::Cell cell = screen[row][col];
            const bool hasCursor = cursor.visible && col + 1 == cursorX && row + 1 == cursorY;
            const CellLook look = lookOf(cell, blinkVisible, hasCursor, cursor);
            // The cursor's rows are in the true ink, which the look must hold too.
            const Look kept{look.ch, static_cast<std::uint8_t>(look.ink | (cell.attr & 15) << 4),
                            look.paper, static_cast<std::int8_t>(look.cursorFirst),
                            static_cast<std::int8_t>(look.cursorLast)};
            Look& before = looks_[static_cast<std::size_t>(row) * crt::kColumns + col];
            if (!whole && before == kept) continue;
            before = kept;
            drawCell(look, cell.attr & 15, cellPixels(pixels_, row, col));
        }
    }
    return pixels_;
}

}  // namespace hosts
