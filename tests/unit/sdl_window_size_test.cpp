/*
 * Checks the arithmetic that sizes and places the SDL window, using plain numbers.
 * initialWindowSize picks a 4:3 size from the desktop's extent; placeOnDesktop then takes the
 * window as it opened, its borders and the usable area, and gives the new rectangle with two
 * flags, resized and moved.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hosts/sdl/window_size.h"

namespace {

using sdlhost::Borders;
using sdlhost::Placement;
using sdlhost::Rect;
using sdlhost::Size;

// A desktop too small for the full size gets the largest 4:3 window, rounded down: a height of 740
// allows 740 * 4 / 3 = 986 across.
TEST(SdlWindowSize, TheWindowOpensAtTwiceTheTextScreenWhenTheDesktopHoldsIt) {
    EXPECT_EQ(sdlhost::initialWindowSize(1920, 1050), (Size{1280, 960}));
    EXPECT_EQ(sdlhost::initialWindowSize(1280, 960), (Size{1280, 960}));
    EXPECT_EQ(sdlhost::initialWindowSize(1366, 740), (Size{986, 740}));
    EXPECT_EQ(sdlhost::initialWindowSize(0, 0), (Size{1280, 960}));
}

// Once the decorations are known, the window and they fit the usable area:
// smaller when need be (and 4:3), moved so that the title bar is on the screen.
TEST(SdlWindowSize, TheWindowAndItsDecorationsFitTheUsableArea) {
    struct Case {
        const char* desktop;
        Rect usable;
        Borders borders;
        Rect window;  // as it opened
        Placement placed;
    };
    // The minimum wins over fitting: a title bar of 30 on a 320x240 area leaves room for 280x210,
    // yet the window stays 320x240 and reaches past the bottom.
    const Size minimum{320, 240};
    // clang-format off
    const std::vector<Case> cases = {
        {"1366x768, a title bar of 30", {0, 0, 1366, 768}, {30, 1, 1, 1}, {171, 0, 1024, 768}, {{192, 30, 982, 737}, true, true}},
        {"1280x800 under a panel of 27", {0, 27, 1280, 773}, {24, 4, 4, 4}, {213, 16, 853, 640}, {{213, 103, 853, 640}, false, true}},
        {"1920x1080: room enough", {0, 0, 1920, 1050}, {28, 2, 2, 2}, {320, 45, 1280, 960}, {{320, 45, 1280, 960}, false, false}},
        {"no decorations", {0, 0, 1024, 768}, {0, 0, 0, 0}, {0, 0, 1024, 768}, {{0, 0, 1024, 768}, false, false}},
        {"a tiny desktop", {0, 0, 400, 300}, {40, 0, 0, 0}, {0, 0, 400, 300}, {{27, 40, 346, 260}, true, true}},
        {"no smaller than the least window", {0, 0, 320, 240}, {30, 0, 0, 0}, {0, 0, 320, 240}, {{0, 30, 320, 240}, false, true}},
        {"usable area not known", {0, 0, 0, 0}, {30, 1, 1, 1}, {0, 0, 1280, 960}, {{0, 0, 1280, 960}, false, false}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(sdlhost::placeOnDesktop(c.usable, c.borders, c.window, minimum), c.placed)
            << c.desktop;
    }
}

}  // namespace
