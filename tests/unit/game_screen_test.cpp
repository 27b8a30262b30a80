/*
 * Checks how the game maps its 80-column, 25-row coordinates to pixels, which font and size each
 * text code gives, and what the drawn screen looks like on four adapters. The table tests need no
 * display: they set the window's last pixel with setScreenWindow and compare the results with
 * literal numbers. The GameScreen tests start from a complete screen drawn in SetUp, take a
 * snapshot of it, let one drawing function act and compare the pixels. The coordinates serve there
 * as the measure, so an error in the mapping shows up in the table tests first.
 */
#include "game/game_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/answer.h"
#include "game/game.h"
#include "graph_fixture.h"
#include "ui/colours.h"

namespace {

// The name becomes the suffix of the generated test names, so it must be unique and hold only
// letters, digits and underscores. Driver and mode go into the game's globals before the screen is
// drawn.
struct Adapter {
    const char* name;
    int driver, mode;
};
// GoogleTest finds this by argument lookup and prints the adapter's name as the parameter of a
// failing test, in place of the raw bytes of the struct.
void PrintTo(const Adapter& a, std::ostream* os) {
    *os << a.name;
}
// The order counts: VgaGameScreen is instantiated with Adapters[3] and must find VGA there.
constexpr Adapter Adapters[] = {{"CGA", graph::Cga, graph::CgaHi},
                                {"Hercules", graph::HercMono, graph::HercMonoHi},
                                {"ATT400", graph::Att400, graph::Att400Hi},
                                {"VGA", graph::Vga, graph::VgaHi}};

// --- the coordinates ------------------------------------------------------------

TEST(GameCoordinates, ColumnsMatchTheReferenceTable) {
    struct Row {
        double v;
        int wide640, hercules;
    };
    // Column 1 is pixel 0 and column 80 the last one, with rounding to the nearest between them:
    // column 7 at 640 across is 6 * 639 / 79 = 48.5, so 49, and at 720 it is 6 * 719 / 79 = 54.6,
    // so 55.
    const Row rows[] = {{1, 0, 0},      {3, 16, 18},    {4, 24, 27},    {7, 49, 55},
                        {8, 57, 64},    {16, 121, 137}, {19, 146, 164}, {20, 154, 173},
                        {21, 162, 182}, {40, 315, 355}, {41, 324, 364}, {50, 396, 446},
                        {54, 429, 482}, {60, 477, 537}, {62, 493, 555}, {63, 501, 564},
                        {64, 510, 573}, {65, 518, 582}, {78, 623, 701}, {80, 639, 719}};
    for (const Row& r : rows) {
        // The window is shared state that toScreenX reads, so it has to be set anew before each
        // expectation.
        setScreenWindow(639, 479);
        EXPECT_EQ(toScreenX(r.v), r.wide640) << r.v;
        setScreenWindow(719, 347);
        EXPECT_EQ(toScreenX(r.v), r.hercules) << r.v;
    }
}

TEST(GameCoordinates, RowsCountUpwardsAndMatchTheReferenceTable) {
    struct Row {
        double v;
        int cga, hercules, att, vga;
    };
    // Row 25 is the top line and row 1 the bottom one. The numbers fit a distance that is rounded
    // first and then counted up from the bottom: row 5 at 400 lines is 4 * 399 / 24 = 66.5,
    // rounded to 67, and 399 - 67 = 332. Rounding the distance from the top instead would give
    // 333. Rows may be fractions, such as 5.5.
    const Row rows[] = {{1, 199, 347, 399, 479}, {2, 191, 333, 382, 459}, {3, 182, 318, 366, 439},
                        {4, 174, 304, 349, 419}, {5, 166, 289, 332, 399}, {5.5, 162, 282, 324, 389},
                        {6, 158, 275, 316, 379}, {7, 149, 260, 299, 359}, {7.5, 145, 253, 291, 349},
                        {8, 141, 246, 283, 339}, {9, 133, 231, 266, 319}, {14, 91, 159, 183, 220},
                        {19, 50, 87, 100, 120},  {21, 33, 58, 66, 80},    {22, 25, 43, 50, 60},
                        {23, 17, 29, 33, 40},    {24, 8, 14, 17, 20},     {25, 0, 0, 0, 0}};
    for (const Row& r : rows) {
        const int maxX = 639;
        setScreenWindow(maxX, 199);
        EXPECT_EQ(toScreenY(r.v), r.cga) << r.v;
        setScreenWindow(719, 347);
        EXPECT_EQ(toScreenY(r.v), r.hercules) << r.v;
        setScreenWindow(maxX, 399);  // Y(5) and Y(21) fall on halves: away from zero
        EXPECT_EQ(toScreenY(r.v), r.att) << r.v;
        setScreenWindow(maxX, 479);
        EXPECT_EQ(toScreenY(r.v), r.vga) << r.v;
    }
}

TEST(GameTextStyles, EachCodeHasItsFontAndASizePerAdapter) {
    struct Row {
        int code, font;
        int cga, hercules, att, vga;
    };
    // After the code and the font come the sizes for CGA, Hercules, ATT400 and VGA; the Hercules
    // size is 0 for each code.
    const Row rows[] = {
        {1, graph::SansSerifFont, 4, 0, 6, 7}, {2, graph::SmallFont, 9, 0, 10, 10},
        {3, graph::DefaultFont, 0, 0, 1, 2},   {4, graph::SmallFont, 4, 0, 5, 5},
        {5, graph::GothicFont, 5, 0, 8, 9},    {6, graph::SansSerifFont, 3, 0, 6, 7},
        {7, graph::SmallFont, 7, 0, 8, 7},     {8, graph::SmallFont, 7, 0, 9, 8},
        {9, graph::SansSerifFont, 5, 0, 6, 6}, {10, graph::SansSerifFont, 3, 0, 4, 4}};
    for (const Row& r : rows) {
        EXPECT_EQ(textStyle(r.code, graph::Cga), (TextStyle{r.font, r.cga})) << r.code;
        EXPECT_EQ(textStyle(r.code, graph::HercMono), (TextStyle{r.font, r.hercules})) << r.code;
        EXPECT_EQ(textStyle(r.code, graph::Att400), (TextStyle{r.font, r.att})) << r.code;
        EXPECT_EQ(textStyle(r.code, graph::Vga), (TextStyle{r.font, r.vga})) << r.code;
        // A driver the library detected by itself: size 0, as on Hercules.
        EXPECT_EQ(textStyle(r.code, graph::Ega), (TextStyle{r.font, 0})) << r.code;
    }
    // Codes run from 1 to 10; the neighbours on both sides fall back to the default font at size
    // 0.
    EXPECT_EQ(textStyle(0, graph::Vga), (TextStyle{graph::DefaultFont, 0}));
    EXPECT_EQ(textStyle(11, graph::Vga), (TextStyle{graph::DefaultFont, 0}));
}

TEST(GameScore, ShowsUnitsWithTwoZerosAndNothingAsZero) {
    EXPECT_EQ(scoreText(0), "0");
    EXPECT_EQ(scoreText(37), "3700");
    // 17820 is 180 questions at 99 units each, the same extreme that the box test below draws.
    EXPECT_EQ(scoreText(17820), "1782000");
}

// --- the drawn screen, on every adapter -------------------------------------------

class GameScreen : public GraphicsTest, public ::testing::WithParamInterface<Adapter> {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        useShippedDrivers();
        setDefaultColours();
        // The globals must hold the adapter before drawGameScreen runs. If the graphics result is
        // not GrOk, the fatal assertion ends SetUp and GoogleTest skips the test's body.
        graphDriver = GetParam().driver;
        graphMode = GetParam().mode;
        drawGameScreen();
        ASSERT_EQ(graph::graphResult(), graph::GrOk);
        refillClockFace();
    }
    // Returns a vector of its own, so the picture stays as it was while the test goes on drawing.
    static std::vector<std::uint8_t> snapshot() {
        const auto px = graph::view::pixels();
        return {px.begin(), px.end()};
    }
    // Whether every pixel outside the rectangle is as in before.
    static ::testing::AssertionResult sameOutside(const std::vector<std::uint8_t>& before, int left,
                                                  int top, int right, int bottom) {
        // The bounds belong to the rectangle, and pixels lie row by row, so (x, y) is at y * width
        // + x. The snapshot must come from the same mode. The first differing pixel ends the
        // search and is named in the message.
        const auto px = graph::view::pixels();
        const int w = graph::view::width();
        for (int y = 0; y < graph::view::height(); ++y) {
            for (int x = 0; x < w; ++x) {
                if (x >= left && x <= right && y >= top && y <= bottom) continue;
                const std::size_t at = static_cast<std::size_t>(y) * w + x;
                if (px[at] != before[at]) {
                    return ::testing::AssertionFailure()
                           << "pixel " << x << "," << y << " changed outside " << left << "," << top
                           << " - " << right << "," << bottom;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_P(GameScreen, TheLogoStandsBetweenTheCountersPanelAndTheRightPanel) {
    // textWidth and textHeight measure in the current style, so the logo's style has to be chosen
    // first.
    applyTextStyle(1);
    const int right = toScreenX(21) + graph::textWidth("ZAMO");
    const int bottom = toScreenY(24) + graph::textHeight("ZAMO");
    EXPECT_GT(toScreenX(19), toScreenX(16));
    EXPECT_LT(right, toScreenX(40) - 2);
    EXPECT_LT(bottom, toScreenY(21));
    EXPECT_GT(bottom, toScreenY(23));  // and fills most of the space above the panels' foot
    // With two colours the highest number is 1, so white is 1 there and 15 elsewhere.
    const int ink = graph::getMaxColor() == 1 ? 1 : 15;
    EXPECT_EQ(graph::getPixel(right, bottom - 1), ink);  // the box is drawn
    EXPECT_EQ(graph::getPixel(toScreenX(19), bottom), ink);
}

TEST_P(GameScreen, ScoreAndCountersStayInsideTheirBoxes) {
    std::vector<std::uint8_t> before = snapshot();
    showScore(17820);  // every question right in its first second: the widest score
    EXPECT_TRUE(sameOutside(before, toScreenX(50) + 3, 5, graph::getMaxX() - 5, toScreenY(21) - 3));
    // The score now drawn would count as a change outside the counters' box, so the comparison
    // needs a new snapshot.
    before = snapshot();
    showCounters(180, 180, 180, 180);
    EXPECT_TRUE(sameOutside(before, 3, 3, toScreenX(16) - 1, toScreenY(21) - 1));
}

TEST_P(GameScreen, TheCountdownFitsItsBoxUncut) {
    const int left = toScreenX(40) + 3, right = toScreenX(50) - 1;
    const int top = 5, bottom = toScreenY(21) - 3;
    for (const char* number : {"99", "20", "0"}) {
        // The viewport clips the text, so a number too large for it would leave ink on its border.
        // On VGA the area is 318..395 by 5..77 and the centring width 396 - 315 - 4 = 77.
        graph::setViewPort(left, top, right, bottom, true);
        graph::clearViewPort();
        applyTextStyle(6);
        const int width = toScreenX(50) - toScreenX(40) - 4;
        graph::outTextXY((width - graph::textWidth(number)) / 2, 0, number);
        graph::setViewPort(0, 0, graph::getMaxX(), graph::getMaxY(), true);
        // No ink on the area's edges: nothing was cut off.
        for (int x = left; x <= right; ++x) {
            EXPECT_EQ(graph::getPixel(x, top), 0) << number;
            EXPECT_EQ(graph::getPixel(x, bottom), 0) << number;
        }
        for (int y = top; y <= bottom; ++y) {
            EXPECT_EQ(graph::getPixel(left, y), 0) << number;
            EXPECT_EQ(graph::getPixel(right, y), 0) << number;
        }
    }
}

TEST_P(GameScreen, WordsAndDigitsOnTheClockLeaveNothingBehindWhenItIsRefilled) {
    const std::vector<std::uint8_t> face = snapshot();
    struct Words {
        int style;
        const char* first;
        double x, y1;
        const char* second;
        double y2;
    };
    // On CGA the "OK" is placed one row higher than on the other adapters.
    const double okRow = GetParam().driver == graph::Cga ? 8 : 7;
    for (const Words& w : {Words{7, "FUORI", 62, 7, "TEMPO", 5}, Words{8, "GAME", 62, 7, "OVER", 5},
                           Words{9, "OK", 62, okRow, "", 0}, Words{10, "ERR", 63, 7.5, "ORE", 5.5},
                           Words{5, "0", 64, 8, "", 0}, Words{5, "1", 64, 8, "", 0},
                           Words{5, "2", 64, 8, "", 0}, Words{5, "3", 64, 8, "", 0}}) {
        applyTextStyle(w.style);
        graph::outTextXY(toScreenX(w.x), toScreenY(w.y1), w.first);
        if (*w.second) graph::outTextXY(toScreenX(w.x), toScreenY(w.y2), w.second);
        // Proves that the words drew something; without it the comparison after the refill could
        // pass on an untouched screen.
        EXPECT_NE(snapshot(), face) << w.first;
        refillClockFace();
        // The refill covers only the face, so a letter reaching beyond it would remain and spoil
        // the comparison. Each round also relies on this restored face as its start.
        EXPECT_EQ(snapshot(), face) << w.first << " left pixels outside the clock face";
    }
}

TEST_P(GameScreen, PlayAreasClearInsideTheirOutlines) {
    const std::vector<std::uint8_t> fresh = snapshot();
    applyTextStyle(3);
    // The text begins one pixel to the right of the box's outline, the first place that clearing
    // has to reach.
    graph::outTextXY(toScreenX(3) + 1, toScreenY(14), "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
    graph::outTextXY(toScreenX(4) + 1, toScreenY(5), "XXXXXXXXXXXXXXXXXXXXXXX");
    EXPECT_NE(snapshot(), fresh);
    clearPlayAreas();
    EXPECT_EQ(snapshot(), fresh);
}

TEST_P(GameScreen, TheCurtainCoversTheWholeScreen) {
    closingCurtain();
    EXPECT_EQ(countPixels(graph::getMaxColor() == 1 ? 1 : 15),
              graph::view::width() * graph::view::height());
}

// The VGA screen's measures, from the coordinates.
class VgaGameScreen : public GameScreen {};

TEST_P(VgaGameScreen, BoxesAndTheClockStandWhereTheCoordinatesPutThem) {
    // The question box: 16..623 across, 120..319 down.
    for (const auto& [x, y] : {std::pair{16, 120}, {623, 120}, {16, 319}, {623, 319}}) {
        // These are the table's values: columns 3 and 78 give 16 and 623, rows 19 and 9 give 120
        // and 319. The clock's centre is column 65, row 5.
        EXPECT_EQ(graph::getPixel(x, y), 15) << x << "," << y;
    }
    EXPECT_EQ(graph::getPixel(17, 121), 0);
    // The clock: centred at (518, 399), radius 57; the face 3 pixels inside, radii 54.
    EXPECT_EQ(graph::getPixel(518 - 57, 399), 15);
    EXPECT_EQ(graph::getPixel(518 + 57, 399), 15);
    EXPECT_EQ(graph::getPixel(518, 399 - 57), 15);
    EXPECT_EQ(graph::getPixel(518, 399 + 57), 15);
    EXPECT_EQ(graph::getPixel(518 - 54, 399), 15);
    EXPECT_EQ(graph::getPixel(518, 399 + 54), 15);
    // 462 lies between the circle's edge at 461 and the face's edge at 464.
    EXPECT_EQ(graph::getPixel(518 - 56, 399), 0);  // between circle and face: no background
}

// A derived fixture is a suite of its own and does not run the TEST_P cases of GameScreen again.
INSTANTIATE_TEST_SUITE_P(Game, VgaGameScreen, ::testing::Values(Adapters[3]),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Game, GameScreen, ::testing::ValuesIn(Adapters),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
