// The canvas: where the picture stands in the 80 × 25 cells, and scaling that
// keeps thin lines and can be redone for a changed part alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "hosts/terminal/image_canvas.h"

namespace {

using term::Canvas;
using term::CanvasGeometry;
using term::FrameView;
using term::PixelSize;
using term::Rect;
using term::ScaleMap;

struct GeometryCase {
    const char* name;
    PixelSize cell;
    PixelSize room;
    int width, height;
    Rect picture;
};
void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

namespace term {
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "[" << r.left << "," << r.right << ")x[" << r.top << "," << r.bottom << ")";
}
}  // namespace term

namespace {

const GeometryCase GeometryCases[] = {
    // Cells twice as tall as wide: black bars left and right.
    {"Kitty9x18", {9, 18}, {}, 720, 450, {60, 0, 660, 450}},
    {"Xterm6x13", {6, 13}, {}, 480, 325, {23, 0, 456, 325}},
    {"Mlterm10x19", {10, 19}, {}, 800, 475, {83, 0, 716, 475}},
    // Square cells: bars above and below.
    {"Square10x10", {10, 10}, {}, 800, 250, {233, 0, 566, 250}},
    {"Tall8x32", {8, 32}, {}, 640, 800, {0, 160, 640, 640}},
    // A room for the picture (xterm's last row, its largest image), centred in it.
    {"XtermLastRow", {6, 13}, {1000, 319}, 480, 325, {27, 0, 452, 319}},
    {"LimitAboveTheCanvas", {9, 18}, {1000, 1000}, 720, 450, {60, 0, 660, 450}},
    // xterm shows no image wider than 1000 pixels: the picture stays left of it.
    {"XtermLargeFont", {14, 28}, {1000, 1000}, 1120, 700, {33, 0, 966, 700}},
    {"XtermWideCells", {16, 32}, {1000, 1000}, 1280, 800, {0, 25, 1000, 775}},
};

class CanvasGeometries : public testing::TestWithParam<GeometryCase> {};

TEST_P(CanvasGeometries, PictureIsTheLargestCentredFourByThree) {
    const GeometryCase& c = GetParam();
    const CanvasGeometry g = term::canvasGeometry(c.cell, c.room);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(g.picture, c.picture);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasGeometries, testing::ValuesIn(GeometryCases),
                         [](const testing::TestParamInfo<GeometryCase>& info) {
                             return std::string(info.param.name);
                         });

// A framebuffer with a palette: 0 black, 4 red, 15 white (the text colours).
struct TestFrame {
    int width, height;
    std::vector<std::uint8_t> pixels;
    FrameView view() const {
        FrameView v;
        v.width = width;
        v.height = height;
        v.pixels = pixels;
        for (int i = 0; i < 16; ++i) {
            v.paletteRgb[static_cast<std::size_t>(i)] = i == 15  ? 0xFFFFFF
                                                        : i == 4 ? 0xAA0000
                                                                 : 0x000000;
        }
        return v;
    }
    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The game's look: a sparse red diagonal pattern with one-pixel white lines.
TestFrame patternWithLines(int width, int height) {
    TestFrame f{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) f.at(x, y) = (x + y) % 8 == 0 ? 4 : 0;
    }
    for (int x = 10; x < width - 10; ++x) f.at(x, height / 4) = f.at(x, height / 4 + 2) = 15;
    for (int y = 10; y < height - 10; ++y) f.at(width / 3, y) = f.at(width / 3 + 2, y) = 15;
    return f;
}

Canvas scaled(const ScaleMap& map, const FrameView& frame) {
    Canvas c = map.blankCanvas();
    map.scale(frame, map.geometry().picture, c);
    return c;
}

// Every canvas column (row) that the line crosses shows it within one pixel
// of where it belongs.
TEST(CanvasScaling, OnePixelLinesSurviveEveryScale) {
    const TestFrame frame = patternWithLines(640, 480);
    for (const PixelSize cell :
         {PixelSize{4, 8}, PixelSize{6, 13}, PixelSize{7, 14}, PixelSize{9, 18}, PixelSize{10, 19},
          PixelSize{16, 32}, PixelSize{24, 48}}) {
        const ScaleMap map(term::canvasGeometry(cell), frame.width, frame.height);
        const Canvas c = scaled(map, frame.view());
        const Rect& p = map.geometry().picture;
        const auto toX = [&](int x) { return p.left + x * p.width() / frame.width; };
        const auto toY = [&](int y) { return p.top + y * p.height() / frame.height; };
        const auto whiteNear = [&](int x, int y, bool vertical) {
            for (int d = -1; d <= 1; ++d) {
                const int xx = vertical ? x + d : x, yy = vertical ? y : y + d;
                if (xx >= 0 && yy >= 0 && xx < c.width && yy < c.height && c.at(xx, yy) == 15) {
                    return true;
                }
            }
            return false;
        };
        int gaps = 0;
        for (int x = toX(11); x < toX(629); ++x) gaps += !whiteNear(x, toY(120), false);
        for (int y = toY(11); y < toY(469); ++y) gaps += !whiteNear(toX(213), y, true);
        EXPECT_EQ(gaps, 0) << cell.width << "x" << cell.height;
        // The pattern is still there, and the letterbox stays black.
        int red = 0;
        for (std::uint8_t v : c.pixels) red += v == 4;
        EXPECT_GT(red, p.width() * p.height() / 30) << cell.width << "x" << cell.height;
        if (p.left > 0) {
            EXPECT_EQ(c.at(0, c.height / 2), term::Letterbox);
        }
    }
}

TEST(CanvasScaling, EnlargingRepeatsEachPixel) {
    TestFrame frame{640, 200, std::vector<std::uint8_t>(640 * 200)};  // CGA: tall pixels
    frame.at(100, 50) = 15;
    const ScaleMap map(term::canvasGeometry({9, 18}), frame.width, frame.height);
    const Canvas c = scaled(map, frame.view());
    int white = 0, left = c.width, top = c.height, right = 0, bottom = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            if (c.at(x, y) != 15) continue;
            ++white;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // 600 / 640 wide, 450 / 200 tall: one column, two or three rows, in one block.
    EXPECT_EQ(right - left + 1, 1);
    EXPECT_GE(bottom - top + 1, 2);
    EXPECT_LE(bottom - top + 1, 3);
    EXPECT_EQ(white, (right - left + 1) * (bottom - top + 1));
    // The first canvas pixel whose share of the frame starts at or after it.
    EXPECT_EQ(left, 60 + (100 * 600 + 639) / 640);
    EXPECT_EQ(top, (50 * 450 + 199) / 200);
}

// What a frame update relies on: rescaling only what a change can reach gives
// the picture a whole rescale gives.
TEST(CanvasScaling, RescalingTheAffectedPartEqualsRescalingAll) {
    std::mt19937 random(7);
    for (const PixelSize cell : {PixelSize{6, 13}, PixelSize{9, 18}, PixelSize{16, 32}}) {
        TestFrame frame = patternWithLines(640, 480);
        const ScaleMap map(term::canvasGeometry(cell), frame.width, frame.height);
        Canvas incremental = scaled(map, frame.view());
        for (int round = 0; round < 40; ++round) {
            const int x = static_cast<int>(random() % 640), y = static_cast<int>(random() % 480);
            const int w = 1 + static_cast<int>(random() % 40),
                      h = 1 + static_cast<int>(random() % 20);
            const auto colour = static_cast<std::uint8_t>(random() % 16);
            for (int yy = y; yy < std::min(y + h, 480); ++yy) {
                for (int xx = x; xx < std::min(x + w, 640); ++xx) frame.at(xx, yy) = colour;
            }
            const Rect area = map.affected({x, y, x + w, y + h});
            EXPECT_FALSE(area.empty());
            map.scale(frame.view(), area, incremental);
            ASSERT_EQ(incremental.pixels, scaled(map, frame.view()).pixels)
                << cell.width << "x" << cell.height << " round " << round;
        }
    }
}

TEST(CanvasScaling, AffectedPartOfNothingIsEmpty) {
    const ScaleMap map(term::canvasGeometry({9, 18}), 640, 480);
    EXPECT_TRUE(map.affected({}).empty());
    EXPECT_TRUE(map.affected({700, 500, 710, 510}).empty());  // outside the frame
    EXPECT_EQ(map.affected({0, 0, 640, 480}), map.geometry().picture);
}

}  // namespace
