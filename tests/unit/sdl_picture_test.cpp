#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hosts/sdl/indexed_frame.h"
#include "hosts/sdl/picture.h"
#include "platform/graph/cga_font.h"

namespace {

using sdlhost::Factors;
using sdlhost::Rect;

TEST(SdlPicture, EveryWindowShowsTheLargestCentred4By3Picture) {
    struct Case {
        int windowWidth, windowHeight;
        Rect picture;
    };
    const std::vector<Case> cases = {
        {1280, 960, {0, 0, 1280, 960}},      // the window at start
        {1920, 1080, {240, 0, 1440, 1080}},  // full screen on a wide desktop
        {1500, 900, {150, 0, 1200, 900}},    // too wide: black at the sides
        {800, 1000, {0, 200, 800, 600}},     // too tall: black above and below
        {641, 481, {0, 0, 641, 480}},        // one pixel too many: the rest is black
        {320, 240, {0, 0, 320, 240}},       {0, 500, {0, 0, 0, 0}},  // minimised
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdlhost::pictureRect(c.windowWidth, c.windowHeight), c.picture)
            << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(SdlPicture, EachModeIsRepeatedByTheSmallestWholeFactorsThatReachItsPicture) {
    struct Case {
        const char* mode;
        int width, height;
        int windowWidth, windowHeight;
        Factors factors;
    };
    const std::vector<Case> cases = {
        // 1280×960: VGA exactly twice; the others repeated past it, then smoothed down.
        {"text", 640, 400, 1280, 960, {2, 3}},
        {"VGA", 640, 480, 1280, 960, {2, 2}},
        {"CGA", 640, 200, 1280, 960, {2, 5}},
        {"Hercules", 720, 348, 1280, 960, {2, 3}},
        {"AT&T", 640, 400, 1280, 960, {2, 3}},
        // Full screen 1920×1080: the picture is 1440×1080.
        {"text", 640, 400, 1920, 1080, {3, 3}},
        {"CGA", 640, 200, 1920, 1080, {3, 6}},
        {"Hercules", 720, 348, 1920, 1080, {2, 4}},
        {"VGA", 640, 480, 1920, 1080, {3, 3}},
        // A small window: never below one.
        {"VGA", 640, 480, 400, 300, {1, 1}},
        {"Hercules", 720, 348, 640, 480, {1, 2}},
    };
    for (const Case& c : cases) {
        const Rect picture = sdlhost::pictureRect(c.windowWidth, c.windowHeight);
        EXPECT_EQ(sdlhost::wholeFactors(c.width, c.height, picture.w, picture.h), c.factors)
            << c.mode << " in " << c.windowWidth << "x" << c.windowHeight;
    }
}

// The whole picture of a mode, drawn at once.
std::vector<std::uint32_t> drawn(sdlhost::PictureScaler& scaler,
                                 const std::vector<std::uint32_t>& mode) {
    std::vector<std::uint32_t> out(
        static_cast<std::size_t>(scaler.pictureWidth()) * scaler.pictureHeight(), 0xDEAD);
    scaler.drawRows(mode.data(), 0, scaler.pictureHeight(), out.data(), scaler.pictureWidth());
    return out;
}

TEST(SdlPicture, WholeFactorsRepeatEachPixelIntoABlock) {
    const std::vector<std::uint32_t> pixels = {1, 2, 3, 4, 5, 6};  // 3×2
    sdlhost::PictureScaler scaler;
    scaler.setSizes(3, 2, 6, 6);
    const std::vector<std::uint32_t> expected = {
        1, 1, 2, 2, 3, 3,  //
        1, 1, 2, 2, 3, 3,  //
        1, 1, 2, 2, 3, 3,  //
        4, 4, 5, 5, 6, 6,  //
        4, 4, 5, 5, 6, 6,  //
        4, 4, 5, 5, 6, 6,  //
    };
    EXPECT_EQ(drawn(scaler, pixels), expected);
    scaler.setSizes(3, 2, 3, 2);
    EXPECT_EQ(drawn(scaler, pixels), pixels);
}

// The repeated mode is smoothed down as a linear filter does: a picture pixel
// between two of the repeated mode takes both, by distance.
TEST(SdlPicture, TheRepeatedModeIsSmoothedDownLinearly) {
    sdlhost::PictureScaler scaler;
    scaler.setSizes(2, 1, 3, 1);  // 1.5 times across: twice, then 4 -> 3
    EXPECT_EQ(drawn(scaler, {0x000000, 0xFFFFFF}),
              (std::vector<std::uint32_t>{0x000000, 0x808080, 0xFFFFFF}));
    // Each channel on its own, rounded.
    EXPECT_EQ(drawn(scaler, {0x204060, 0x6080A0}),
              (std::vector<std::uint32_t>{0x204060, 0x406080, 0x6080A0}));
    // The text screen at 1280×960: twice across exactly, 1200 lines down
    // smoothed into 960: a picture line mixes two text lines only where their
    // blocks of three meet.
    using Tap = sdlhost::PictureScaler::Tap;
    const std::vector<Tap> down = sdlhost::PictureScaler::taps(400, 3, 960);
    EXPECT_EQ(down[0], (Tap{0, 0, 0}));
    EXPECT_EQ(down[1], (Tap{0, 0, 0}));    // at line 1.38 of 1200: both of text line 0
    EXPECT_EQ(down[2], (Tap{0, 1, 160}));  // at line 2.63: text lines 0 and 1
    EXPECT_EQ(down[3], (Tap{1, 1, 0}));    // at line 3.88: both of text line 1
    EXPECT_EQ(down[959], (Tap{399, 399, 0}));
    int mixed = 0;
    for (const Tap& t : down) mixed += t.weight != 0;
    EXPECT_EQ(mixed, 320);  // one line in three
    for (const Tap& t : sdlhost::PictureScaler::taps(640, 2, 1280)) EXPECT_EQ(t.weight, 0);
    for (const Tap& t : sdlhost::PictureScaler::taps(480, 2, 960)) EXPECT_EQ(t.weight, 0);
}

// The share of a Hercules text line's picture at 1280×960 that is pure ink or
// pure paper: repeated by the factors that reach the picture and smoothed
// down, against the largest factors that fit smoothed up (as the window drew
// it before), which mixes ink and paper in most pixels of a line of text.
TEST(SdlPicture, AHerculesTextLineStaysSharpAt1280x960) {
    constexpr int Width = 720, Height = 348, Top = 170, Left = 40;
    std::vector<std::uint32_t> mode(static_cast<std::size_t>(Width) * Height, 0);
    const std::string line = "Quanto fa due per due? 1-quattro 2-tre 3-cinque | Punteggio 1782000";
    const int Right = Left + 8 * static_cast<int>(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        for (int row = 0; row < 8; ++row) {
            const std::uint8_t bits = graph::CgaFont8x8[static_cast<std::uint8_t>(line[i])][row];
            for (int col = 0; col < 8; ++col) {
                if (bits & (0x80 >> col))
                    mode[static_cast<std::size_t>(Top + row) * Width + i * 8 + col + Left] =
                        0xFFFFFF;
            }
        }
    }
    using Tap = sdlhost::PictureScaler::Tap;
    const auto sharpness = [&](const std::vector<Tap>& across, const std::vector<Tap>& down) {
        // Each channel alike: a grey level from two taps each way.
        const auto at = [&](int x, int y) {
            return static_cast<int>(mode[static_cast<std::size_t>(y) * Width + x] & 0xFF);
        };
        const auto mix = [](int a, int b, int w) { return (a * (256 - w) + b * w + 128) >> 8; };
        int pure = 0, all = 0;
        for (std::size_t y = 0; y < down.size(); ++y) {
            const Tap& d = down[y];
            if (d.second < Top || d.first >= Top + 8) continue;  // the text line's rows only
            for (const Tap& a : across) {
                if (a.second < Left || a.first >= Right) continue;  // and its columns
                const int grey =
                    mix(mix(at(a.first, d.first), at(a.second, d.first), a.weight),
                        mix(at(a.first, d.second), at(a.second, d.second), a.weight), d.weight);
                pure += grey == 0 || grey == 255;
                ++all;
            }
        }
        return static_cast<double>(pure) / all;
    };
    const double before = sharpness(sdlhost::PictureScaler::taps(Width, 1, 1280),
                                    sdlhost::PictureScaler::taps(Height, 2, 960));
    const Factors f = sdlhost::wholeFactors(Width, Height, 1280, 960);
    const double now = sharpness(sdlhost::PictureScaler::taps(Width, f.x, 1280),
                                 sdlhost::PictureScaler::taps(Height, f.y, 960));
    // 82% against 71%: the mixed pixels, ink's blurred edges, down by more than a third.
    RecordProperty("pure_before_percent", static_cast<int>(before * 100 + 0.5));
    RecordProperty("pure_now_percent", static_cast<int>(now * 100 + 0.5));
    EXPECT_LT(1 - now, (1 - before) * 2 / 3) << "now " << now << ", before " << before;

    // What the window draws is that picture.
    sdlhost::PictureScaler scaler;
    scaler.setSizes(Width, Height, 1280, 960);
    const std::vector<std::uint32_t> picture = drawn(scaler, mode);
    int pure = 0, all = 0;
    const sdlhost::PictureScaler::Rows rows = scaler.rowsShowing(Top, Top + 8);
    const std::vector<Tap> across = sdlhost::PictureScaler::taps(Width, f.x, 1280);
    for (int y = rows.top; y < rows.bottom; ++y) {
        for (int x = 0; x < 1280; ++x) {
            if (across[x].second < Left || across[x].first >= Right) continue;
            const std::uint32_t p = picture[static_cast<std::size_t>(y) * 1280 + x];
            pure += p == 0 || p == 0xFFFFFF;
            ++all;
        }
    }
    EXPECT_DOUBLE_EQ(static_cast<double>(pure) / all, now);
}

// A frame redraws only the picture rows that show the mode rows that
// changed: what it draws there gives the same picture as drawing it all anew.
TEST(SdlPicture, RedrawingTheRowsOfAChangeGivesTheWholePicture) {
    struct Case {
        const char* mode;
        int width, height, pictureWidth, pictureHeight;
    };
    const std::vector<Case> cases = {
        {"text at 1280x960", 640, 400, 1280, 960},
        {"CGA full screen", 640, 200, 1440, 1080},
        {"Hercules at 1280x960", 720, 348, 1280, 960},
        {"VGA at 800x600", 640, 480, 800, 600},
        {"text in a small window", 640, 400, 400, 300},
        {"VGA three times across at 1920x1440", 640, 480, 1920, 1440},
        {"Hercules at its own size", 720, 348, 720, 540},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> mode(static_cast<std::size_t>(c.width) * c.height);
        std::uint32_t seed = 12345;
        for (std::uint32_t& p : mode) p = (seed = seed * 1103515245u + 12345u) >> 8 & 0xFFFFFF;
        sdlhost::PictureScaler scaler;
        scaler.setSizes(c.width, c.height, c.pictureWidth, c.pictureHeight);
        std::vector<std::uint32_t> picture = drawn(scaler, mode);
        for (const int first : {0, 1, c.height / 3, c.height - 2}) {
            const int last = std::min(first + 2, c.height);
            for (int y = first; y < last; ++y) {
                for (int x = 0; x < c.width; ++x)
                    mode[static_cast<std::size_t>(y) * c.width + x] ^= 0x5A5A5A;
            }
            const sdlhost::PictureScaler::Rows rows = scaler.rowsShowing(first, last);
            ASSERT_LT(rows.top, rows.bottom) << c.mode;
            scaler.drawRows(mode.data(), rows.top, rows.bottom,
                            picture.data() + static_cast<std::size_t>(rows.top) * c.pictureWidth,
                            c.pictureWidth);
            EXPECT_EQ(picture, drawn(scaler, mode)) << c.mode << ", rows " << first << "-" << last;
            // No more than the rows around the change.
            EXPECT_LE(rows.bottom - rows.top,
                      (last - first + 2) * (c.pictureHeight + c.height - 1) / c.height)
                << c.mode;
        }
    }
}

TEST(SdlPicture, AGraphicsFrameIsDrawnInThePaletteInForce) {
    // A fake 4×2 framebuffer of palette indices, as the graphics library keeps it.
    const std::vector<std::uint8_t> indices = {0, 1, 2, 3, 15, 4, 0x11, 0xFF};
    sdlhost::IndexedFrame frame;
    frame.width = 4;
    frame.height = 2;
    frame.pixels = indices.data();
    for (int i = 0; i < 16; ++i) frame.palette[i] = 0x010101u * static_cast<std::uint32_t>(i);
    frame.palette[1] = 0x0000AA;
    frame.palette[15] = 0xFFFFFF;
    std::vector<std::uint32_t> rgb;
    sdlhost::drawIndexedFrame(frame, rgb);
    const std::vector<std::uint32_t> expected = {0x000000, 0x0000AA, 0x020202, 0x030303,
                                                 0xFFFFFF, 0x040404, 0x0000AA, 0xFFFFFF};
    EXPECT_EQ(rgb, expected);

    // The palette changed (the program set another colour for index 1).
    frame.palette[1] = 0xAA0000;
    sdlhost::drawIndexedFrame(frame, rgb);
    EXPECT_EQ(rgb[1], 0xAA0000u);
    EXPECT_EQ(rgb[6], 0xAA0000u);

    sdlhost::IndexedFrame empty;
    sdlhost::drawIndexedFrame(empty, rgb);
    EXPECT_TRUE(rgb.empty());
}

// The painter kept from frame to frame draws again only the rows that
// changed, yet each paint is what a whole drawing of the frame gives: after a
// pixel changed, after the palette changed, after the mode changed size.
TEST(SdlPicture, APaintedGraphicsFrameFollowsEveryChange) {
    std::vector<std::uint8_t> indices(8 * 4, 1);
    sdlhost::IndexedFrame frame;
    frame.width = 8;
    frame.height = 4;
    frame.pixels = indices.data();
    for (int i = 0; i < 16; ++i) frame.palette[i] = 0x111111u * static_cast<std::uint32_t>(i);
    sdlhost::IndexedFramePainter painter;
    std::vector<std::uint32_t> whole;
    const auto same = [&](const char* after) {
        sdlhost::drawIndexedFrame(frame, whole);
        EXPECT_EQ(painter.paint(frame), whole) << after;
    };
    same("the first frame");
    indices[8 * 2 + 3] = 7;
    same("a pixel of the third row");
    indices[0] = 0x1F;
    indices[31] = 2;
    same("the first and the last pixel");
    frame.palette[7] = 0xAA5500;
    same("a colour of the palette");
    indices.assign(4 * 2, 3);
    frame.width = 4;
    frame.height = 2;
    frame.pixels = indices.data();
    same("a smaller mode");
    frame.pixels = nullptr;
    EXPECT_TRUE(painter.paint(frame).empty());
}

}  // namespace
