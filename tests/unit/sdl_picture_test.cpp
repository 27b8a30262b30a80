#include <gtest/gtest.h>

#include <vector>

#include "hosts/sdl/indexed_frame.h"
#include "hosts/sdl/picture.h"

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

TEST(SdlPicture, EachModeIsEnlargedByTheWholeFactorsThatFit) {
    struct Case {
        const char* mode;
        int width, height;
        int windowWidth, windowHeight;
        Factors factors;
    };
    const std::vector<Case> cases = {
        // 1280×960: VGA exactly twice, the text mode twice (then 800 -> 960 lines).
        {"text", 640, 400, 1280, 960, {2, 2}},
        {"VGA", 640, 480, 1280, 960, {2, 2}},
        {"CGA", 640, 200, 1280, 960, {2, 4}},
        {"Hercules", 720, 348, 1280, 960, {1, 2}},
        {"AT&T", 640, 400, 1280, 960, {2, 2}},
        // Full screen 1920×1080: the picture is 1440×1080.
        {"text", 640, 400, 1920, 1080, {2, 2}},
        {"CGA", 640, 200, 1920, 1080, {2, 5}},
        {"Hercules", 720, 348, 1920, 1080, {2, 3}},
        {"VGA", 640, 480, 1920, 1080, {2, 2}},
        // A small window: never below one.
        {"VGA", 640, 480, 400, 300, {1, 1}},
        {"Hercules", 720, 348, 640, 480, {1, 1}},
    };
    for (const Case& c : cases) {
        const Rect picture = sdlhost::pictureRect(c.windowWidth, c.windowHeight);
        EXPECT_EQ(sdlhost::wholeFactors(c.width, c.height, picture.w, picture.h), c.factors)
            << c.mode << " in " << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(SdlPicture, TheWindowStartsAtTwiceTheTextScreenWhenTheDesktopHoldsIt) {
    EXPECT_EQ(sdlhost::initialWindowSize(1920, 1050), (sdlhost::Size{1280, 960}));
    EXPECT_EQ(sdlhost::initialWindowSize(1280, 960), (sdlhost::Size{1280, 960}));
    EXPECT_EQ(sdlhost::initialWindowSize(1366, 740), (sdlhost::Size{986, 740}));
    EXPECT_EQ(sdlhost::initialWindowSize(0, 0), (sdlhost::Size{1280, 960}));
}

TEST(SdlPicture, EnlargingRepeatsEachPixelIntoABlock) {
    const std::vector<std::uint32_t> pixels = {1, 2, 3, 4, 5, 6};  // 3×2
    std::vector<std::uint32_t> out;
    sdlhost::enlarge(pixels, 3, 2, {2, 3}, out);
    const std::vector<std::uint32_t> expected = {
        1, 1, 2, 2, 3, 3,  //
        1, 1, 2, 2, 3, 3,  //
        1, 1, 2, 2, 3, 3,  //
        4, 4, 5, 5, 6, 6,  //
        4, 4, 5, 5, 6, 6,  //
        4, 4, 5, 5, 6, 6,  //
    };
    EXPECT_EQ(out, expected);
    sdlhost::enlarge(pixels, 3, 2, {1, 1}, out);
    EXPECT_EQ(out, pixels);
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

}  // namespace
