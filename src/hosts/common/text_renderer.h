// Draws the 80×25 text screen as the VGA shows it: 640×400 pixels, each cell
// the 8×16 glyph of its CP437 character in the colours of its attribute.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/console.h"
#include "platform/rgb_palette.h"

namespace hosts {

inline constexpr int TextScreenWidth = crt::Columns * 8;  // 640
inline constexpr int TextScreenHeight = crt::Rows * 16;   // 400

// The 16 colours of the VGA text palette, 0xRRGGBB.
inline constexpr const std::array<std::uint32_t, 16>& VgaPalette = palette::Rgb;

// The pixel rows a BIOS cursor type covers in a 16-row cell: the start and end
// scan lines count in the 8 lines of a CGA cell, so each stands for two rows.
// A start line after the end line, a start line below the cell (0x1414) or
// the "cursor off" bit (0x20 in the start line) give no visible cursor.
struct CursorRows {
    bool visible = false;
    int first = 0;  // 0..15
    int last = 0;   // first..15
};
CursorRows cursorRows(std::uint16_t shape);

// Fills pixels (resized to 640×400, row-major, 0xRRGGBB) with the screen.
// Each cell: ink = attr & 15, paper = (attr >> 4) & 7; a cell with bit 7 set
// blinks, and while blinkVisible is false its ink is drawn in its paper.
// The cursor (cursorX, cursorY: 1-based screen cell; outside the screen means
// none) covers its rows of the cell in the cell's ink, blinking or not, as the
// VGA draws it; a host that blinks the cursor passes no cell in the off phase.
void renderTextScreen(const crt::Screen& screen, bool blinkVisible, int cursorX, int cursorY,
                      std::uint16_t cursorShape, std::vector<std::uint32_t>& pixels);

// The same drawing into pixels of its own, kept from frame to frame: each
// paint redraws only the cells that look different from the paint before (a
// character, its colours, its blink phase, the cursor on it), so a key that
// changes a line costs that line.
class TextPainter {
  public:
    const std::vector<std::uint32_t>& paint(const crt::Screen& screen, bool blinkVisible,
                                            int cursorX, int cursorY, std::uint16_t cursorShape);
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    // How a cell is drawn: its character, the ink shown (its paper while a
    // blinking cell is off), its paper, and the cursor's rows on it (-1: none)
    // in the true ink.
    struct CellLook {
        std::uint8_t ch = 0;
        std::uint8_t ink = 0, paper = 0, trueInk = 0;
        std::int8_t cursorFirst = -1, cursorLast = -1;
        bool operator==(const CellLook&) const = default;
    };

  private:
    std::vector<std::uint32_t> pixels_;
    std::array<CellLook, crt::Rows * crt::Columns> looks_{};
};

}  // namespace hosts
