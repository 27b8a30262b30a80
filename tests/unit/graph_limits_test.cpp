// The graphics library under any arguments: coordinates at the limits of int,
// lines and shapes far larger than the screen. Each operation ends at once
// (only the part inside the clip rectangle is walked) and draws what the same
// shape would show on a screen large enough to hold it.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "graph_fixture.h"
#include "platform/graph/graph.h"

namespace {

// The picture inside a rectangle of the screen, as picture() writes it.
std::string region(const std::string& picture, int left, int top, int right, int bottom) {
    std::string out;
    for (int y = top; y <= bottom; ++y)
        out += picture.substr(y * 33 + left, right - left + 1) + '\n';
    return out;
}

// A line clipped to a viewport shows, inside it, exactly the pixels of the same
// line drawn whole: the walk that starts at the viewport's edge is in step.
TEST_F(GraphicsTest, AClippedLineIsInStepWithTheWholeLine) {
    start();
    graph::setColor(1);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-60, 90);
    const int left = 9, top = 4, right = 22, bottom = 11;
    for (int n = 0; n < 2000; ++n) {
        const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random),
                  y2 = coordinate(random);
        graph::setViewPort(0, 0, 31, 15, true);
        graph::clearDevice();
        graph::line(x1, y1, x2, y2);
        const std::string whole = region(picture(), left, top, right, bottom);
        graph::clearDevice();
        graph::setViewPort(left, top, right, bottom, true);
        graph::line(x1 - left, y1 - top, x2 - left, y2 - top);
        ASSERT_EQ(region(picture(), left, top, right, bottom), whole)
            << x1 << "," << y1 << " to " << x2 << "," << y2;
    }
}

TEST_F(GraphicsTest, LinesAndRectanglesReachingTheLimitsOfIntShowWhatCrossesTheScreen) {
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        int pixels;  // of colour 1
        Box box;
    };
    const std::vector<Case> lines = {
        {"a row from end to end of int", INT_MIN, 5, INT_MAX, 5, 32, {0, 5, 31, 5}},
        {"a column", 7, INT_MAX, 7, INT_MIN, 16, {7, 0, 7, 15}},
        {"the diagonal of the whole plane", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 16, {0, 0, 15, 15}},
        {"all outside", INT_MIN, -1, INT_MAX, -1, 0, {}},
        {"both ends far on one side", INT_MAX - 9, 3, INT_MAX, 3, 0, {}},
    };
    for (const Case& c : lines) {
        start();
        graph::setColor(1);
        graph::line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(countPixels(1), c.pixels) << c.what;
        if (c.pixels > 0) {
            EXPECT_EQ(inkBox(), c.box) << c.what;
        }
    }
    // A long line of slope 1/2 through the origin shows the pixels of a short
    // one on the same line in the same phase.
    start();
    graph::setColor(1);
    graph::line(-2'000'000'000, -1'000'000'000, 2'000'000'000, 1'000'000'000);
    const std::string longLine = picture();
    graph::clearDevice();
    graph::line(-2, -1, 40, 20);
    EXPECT_EQ(longLine, picture());

    // Rectangles: only the sides that cross the screen.
    start();
    graph::setColor(1);
    graph::rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(countPixels(1), 0);
    graph::rectangle(-1'000'000'000, 2, 1'000'000'000, 5);
    EXPECT_EQ(countPixels(1), 64);
    EXPECT_EQ(inkBox(), (Box{0, 2, 31, 5}));
    // The viewport's offset on top of a coordinate near the limit.
    graph::clearDevice();
    graph::setViewPort(3, 3, 31, 15, true);
    graph::line(INT_MAX, 0, INT_MIN, 0);
    graph::putPixel(INT_MAX, INT_MAX, 2);
    EXPECT_EQ(graph::getPixel(INT_MAX, INT_MAX), 0);
    EXPECT_EQ(inkBox(), (Box{3, 3, 31, 3}));
}

TEST_F(GraphicsTest, HugeCirclesAndEllipsesDrawTheirArcsAcrossTheScreen) {
    // A circle whose top touches row 8 under column 16: its outline crosses
    // the screen as a nearly flat arc, one pixel high around its top.
    start();
    graph::setColor(15);
    graph::circle(16, 8 + 100'000, 100'000);
    EXPECT_EQ(graph::getPixel(16, 8), 15);
    EXPECT_EQ(graph::getPixel(16, 7), 0);
    EXPECT_EQ(graph::getPixel(16, 9), 0);
    EXPECT_EQ(countPixels(15), 32);  // one a column: at the edges the arc is 0.001 pixels lower
    // Filled, it covers all below its arc.
    graph::setFillStyle(graph::SolidFill, 1);
    graph::fillEllipse(16, 8 + 100'000, 100'000, 100'000);
    EXPECT_EQ(countPixels(1), 32 * 7);
    EXPECT_EQ(countPixels(15), 32);
    // Larger than the plane: the screen is inside; centred far away: nothing.
    graph::clearDevice();
    graph::fillEllipse(16, 8, INT_MAX, INT_MAX);
    EXPECT_EQ(countPixels(1), 32 * 16);
    graph::clearDevice();
    graph::circle(INT_MAX, INT_MIN, INT_MAX);
    graph::fillEllipse(INT_MIN, INT_MAX, INT_MAX, 3);
    graph::fillEllipse(INT_MAX, 8, 0, INT_MAX);
    EXPECT_EQ(countPixels(0), 32 * 16);
    // A flat ellipse as wide as the plane: its top and bottom rows, filled between.
    graph::fillEllipse(16, 8, INT_MAX, 2);
    EXPECT_EQ(inkBox(), (Box{0, 6, 31, 10}));
    EXPECT_EQ(countPixels(15), 64);
}

TEST_F(GraphicsTest, TextAtTheLimitsOfIntDrawsOnlyWhatReachesTheScreen) {
    start();
    graph::setColor(1);
    graph::setViewPort(1, 1, 31, 15, true);
    graph::outTextXY(INT_MAX, INT_MAX, "ABC");
    graph::outTextXY(INT_MIN, 0, std::string(1000, '\xDB'));
    EXPECT_EQ(countPixels(1), 0);
    // A text that starts left of the screen shows its end where it belongs.
    graph::outTextXY(-16, 0, "AB\xDB");
    EXPECT_EQ(inkBox(), (Box{1, 1, 8, 8}));
    EXPECT_EQ(countPixels(1), 64);
    graph::setTextStyle(graph::SansSerifFont, graph::HorizDir, 10);
    graph::outTextXY(INT_MAX - 5, INT_MIN, "WWW");
    graph::outTextXY(INT_MIN, INT_MAX - 5, "WWW");
    EXPECT_EQ(countPixels(1), 64);
    // Widths stop at the largest int.
    graph::setTextStyle(graph::DefaultFont, graph::HorizDir, 10);
    EXPECT_EQ(graph::textWidth(std::string(30'000'000, 'W')), INT_MAX);
    EXPECT_EQ(graph::textWidth("WW"), 160);
}

TEST_F(GraphicsTest, PixelsAndFillsAtTheLimitsOfIntTouchNothing) {
    start();
    graph::setViewPort(2, 2, 31, 15, false);
    for (const int x : {INT_MIN, INT_MAX}) {
        for (const int y : {INT_MIN, 0, INT_MAX}) {
            graph::putPixel(x, y, 3);
            EXPECT_EQ(graph::getPixel(x, y), 0);
            graph::floodFill(x, y, 15);
        }
    }
    EXPECT_EQ(countPixels(0), 32 * 16);
}

}  // namespace
