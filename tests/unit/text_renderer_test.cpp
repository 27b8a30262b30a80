#include "hosts/common/text_renderer.h"

#include <gtest/gtest.h>

#include <bit>

#include "hosts/common/vga_font.h"
#include "platform/console.h"

namespace {

class TextRenderer : public ::testing::Test {
  protected:
    void SetUp() override { crt::reset(); }

    // The colour of pixel (px, py) of the 8×16 cell at 1-based screen column x, row y.
    std::uint32_t pixel(int x, int y, int px, int py) const {
        return pixels[static_cast<std::size_t>((y - 1) * 16 + py) * hosts::TextScreenWidth +
                      (x - 1) * 8 + px];
    }
    void render(bool blinkVisible = true, int cursorX = 0, int cursorY = 0,
                std::uint16_t shape = bios::CursorHidden) {
        hosts::renderTextScreen(crt::screen(), blinkVisible, cursorX, cursorY, shape, pixels);
    }
    // Ink rows of a cell as bit masks, read back from the pixels.
    std::array<std::uint8_t, 16> cellRows(int x, int y, std::uint32_t ink) const {
        std::array<std::uint8_t, 16> rows{};
        for (int py = 0; py < 16; ++py) {
            for (int px = 0; px < 8; ++px) {
                if (pixel(x, y, px, py) == ink) rows[py] |= static_cast<std::uint8_t>(0x80 >> px);
            }
        }
        return rows;
    }

    std::vector<std::uint32_t> pixels;
};

constexpr std::uint32_t Black = 0x000000, Blue = 0x0000AA, LightGrey = 0xAAAAAA, Yellow = 0xFFFF55,
                        White = 0xFFFFFF;

TEST(VgaFont, GlyphsHaveTheShapesOfTheIbmVgaFont) {
    const std::array<std::uint8_t, 16> letterA = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                                                  0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
    EXPECT_TRUE(std::equal(letterA.begin(), letterA.end(),
                           hosts::VgaFont8x16[static_cast<unsigned char>('A')]));
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(hosts::VgaFont8x16[219][row], 0xFF) << "full block, row " << row;
        // ▀ and ▄ share the cell between them, the upper one on top.
        EXPECT_EQ(hosts::VgaFont8x16[223][row] ^ hosts::VgaFont8x16[220][row], 0xFF) << row;
        EXPECT_EQ(hosts::VgaFont8x16[223][row], row < 7 ? 0xFF : 0x00) << row;
    }
    // The shades ░ ▒ ▓ light a quarter, a half and three quarters of the cell.
    const auto lit = [](int code) {
        int n = 0;
        for (int row = 0; row < 16; ++row) n += std::popcount(hosts::VgaFont8x16[code][row]);
        return n;
    };
    EXPECT_EQ(lit(176), 32);
    EXPECT_EQ(lit(177), 64);
    EXPECT_EQ(lit(178), 96);
    EXPECT_EQ(hosts::VgaFont8x16[177][0], 0x55);
    EXPECT_EQ(hosts::VgaFont8x16[177][1], 0xAA);
}

TEST(VgaFont, OnlyTheBlanksAreEmpty) {
    for (int code = 0; code < 256; ++code) {
        int lit = 0;
        for (int row = 0; row < 16; ++row) lit += std::popcount(hosts::VgaFont8x16[code][row]);
        const bool blank = code == 0 || code == 32 || code == 255;
        EXPECT_EQ(lit == 0, blank) << "code " << code;
    }
}

TEST(VgaPalette, IsTheTextModePalette) {
    EXPECT_EQ(hosts::VgaPalette[0], Black);
    EXPECT_EQ(hosts::VgaPalette[1], Blue);
    EXPECT_EQ(hosts::VgaPalette[6], 0xAA5500u);  // brown
    EXPECT_EQ(hosts::VgaPalette[7], LightGrey);
    EXPECT_EQ(hosts::VgaPalette[8], 0x555555u);
    EXPECT_EQ(hosts::VgaPalette[14], Yellow);
    EXPECT_EQ(hosts::VgaPalette[15], White);
}

TEST_F(TextRenderer, DrawsEachCellsGlyphInItsInkAndPaper) {
    crt::gotoXY(80, 24);
    crt::textColor(14);
    crt::textBackground(1);
    crt::write('A');
    crt::gotoXY(1, 1);
    crt::write("\xDB\xDF");
    render();
    ASSERT_EQ(pixels.size(), 640u * 400u);
    const auto a = cellRows(80, 24, Yellow);
    EXPECT_TRUE(
        std::equal(a.begin(), a.end(), hosts::VgaFont8x16[static_cast<unsigned char>('A')]));
    EXPECT_EQ(pixel(80, 24, 0, 0), Blue);
    EXPECT_EQ(pixel(80, 24, 7, 7), Blue);  // 'A' crossbar ends before the last column
    EXPECT_EQ(pixel(80, 24, 0, 7), Yellow);
    EXPECT_EQ(pixel(1, 1, 0, 0), Yellow);
    EXPECT_EQ(pixel(1, 1, 7, 15), Yellow);
    EXPECT_EQ(pixel(2, 1, 3, 15), Blue);  // ▀ leaves the bottom rows to the paper
    EXPECT_EQ(pixel(3, 1, 0, 0), Black);  // untouched cells: light grey on black blanks
}

TEST_F(TextRenderer, PaperAboveSevenShowsItsLowThreeBits) {
    crt::textColor(0);
    crt::textBackground(15);
    crt::write(' ');
    render();
    EXPECT_EQ(pixel(1, 1, 4, 8), LightGrey);
}

TEST_F(TextRenderer, BlinkingInkIsDrawnAsPaperInTheOffPhase) {
    crt::textBackground(1);
    crt::textColor(14 + 128);
    crt::write('\xDB');
    crt::textColor(15);
    crt::write('\xDB');
    render(true);
    EXPECT_EQ(pixel(1, 1, 3, 3), Yellow);
    EXPECT_EQ(pixel(2, 1, 3, 3), White);
    render(false);
    EXPECT_EQ(pixel(1, 1, 3, 3), Blue);
    EXPECT_EQ(pixel(2, 1, 3, 3), White);  // only blinking cells change
}

TEST(CursorShape, ScanLinesOfTheEightLineCellCoverTwoRowsEach) {
    struct Case {
        std::uint16_t shape;
        bool visible;
        int first, last;
    };
    const Case cases[] = {
        {0x0607, true, 12, 15},  // underline
        {0x0007, true, 0, 15},   // block
        {0x0000, true, 0, 1},   {0x0707, true, 14, 15},
        {0x000F, true, 0, 15},  // an end line below the cell stops at its foot
        {0x1414, false, 0, 0},  // both lines below the cell: hidden
        {0x2007, false, 0, 0},  // the "cursor off" bit
        {0x0706, false, 0, 0},  // start after end
    };
    for (const Case& c : cases) {
        const hosts::CursorRows rows = hosts::cursorRows(c.shape);
        EXPECT_EQ(rows.visible, c.visible) << std::hex << c.shape;
        if (!c.visible) continue;
        EXPECT_EQ(rows.first, c.first) << std::hex << c.shape;
        EXPECT_EQ(rows.last, c.last) << std::hex << c.shape;
    }
}

TEST_F(TextRenderer, CursorCoversItsRowsInTheCellsInk) {
    crt::gotoXY(5, 3);
    crt::textColor(15);
    crt::textBackground(1);
    crt::write(' ');
    render(true, 5, 3, bios::CursorUnderline);
    for (int py = 0; py < 16; ++py) {
        EXPECT_EQ(pixel(5, 3, 2, py), py >= 12 ? White : Blue) << py;
    }
    EXPECT_EQ(pixel(4, 3, 2, 15), Black);
    render(true, 5, 3, bios::CursorHidden);
    EXPECT_EQ(pixel(5, 3, 2, 15), Blue);
    render(true, 0, 0, bios::CursorBlock);  // no cell given: no cursor
    EXPECT_EQ(pixel(5, 3, 2, 15), Blue);
}

}  // namespace

// The painter redraws only the cells that changed: after any run of changes
// (characters, colours, blinking, the cursor moving, its shape, the blink
// phase) its pixels are those of a whole new drawing of the same screen.
TEST(TextPainter, EachPaintEqualsAWholeDrawingOfTheSameScreen) {
    crt::reset();
    hosts::TextPainter painter;
    std::vector<std::uint32_t> whole;
    struct Step {
        int x, y;
        std::uint8_t ch, attr;
        bool blinkVisible;
        int cursorX, cursorY;
        std::uint16_t shape;
    };
    const Step steps[] = {
        {1, 1, 'A', 0x1E, true, 1, 1, 0x0607},      // a character under the cursor
        {1, 1, 'A', 0x1E, true, 2, 1, 0x0607},      // the cursor moves on
        {2, 1, 'B', 0x9E, true, 2, 1, 0x0607},      // a blinking cell, on
        {2, 1, 'B', 0x9E, false, 2, 1, 0x0607},     // its off phase: the cursor stays
        {2, 1, 'B', 0x9E, false, 2, 1, 0x0007},     // a block cursor
        {80, 25, 0xDB, 0x4F, true, 0, 0, 0x2000},   // the last cell, the cursor hidden
        {40, 12, ' ', 0x70, true, 40, 12, 0x0607},  // the paper changes alone
        {40, 12, ' ', 0x07, true, 40, 12, 0x0607},
    };
    for (const Step& step : steps) {
        crt::Screen screen = crt::screen();
        screen[step.y - 1][step.x - 1] = {step.ch, step.attr};
        const std::vector<std::uint32_t>& painted =
            painter.paint(screen, step.blinkVisible, step.cursorX, step.cursorY, step.shape);
        hosts::renderTextScreen(screen, step.blinkVisible, step.cursorX, step.cursorY, step.shape,
                                whole);
        ASSERT_EQ(painted, whole) << "after the change at " << step.x << "," << step.y;
    }
}
