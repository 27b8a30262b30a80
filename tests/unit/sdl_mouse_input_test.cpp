#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "hosts/sdl/mouse_input.h"

namespace {

using sdlhost::MickeyCounter;
using sdlhost::Mickeys;

TEST(SdlMickeys, ATextRowOfPointerTravelIsEightMickeysWhateverTheWindowSize) {
    struct Case {
        int pictureWidth, pictureHeight;
        int dx, dy;
        Mickeys expected;
    };
    const std::vector<Case> cases = {
        // 1280×960: a text column is 16 pixels, a row 38.4.
        {1280, 960, 16, 0, {8, 0}},
        {1280, 960, 0, 192, {0, 40}},  // five rows
        {1280, 960, -32, -96, {-16, -20}},
        // 640×480: a column is 8 pixels, a row 19.2.
        {640, 480, 8, 96, {8, 40}},
        // Full screen at 1440×1080.
        {1440, 1080, 1440, 1080, {640, 200}},
    };
    for (const Case& c : cases) {
        MickeyCounter counter;
        EXPECT_EQ(counter.move(c.dx, c.dy, c.pictureWidth, c.pictureHeight), c.expected)
            << c.pictureWidth << "x" << c.pictureHeight << " by " << c.dx << "," << c.dy;
    }
}

TEST(SdlMickeys, SlowMotionAddsUpInsteadOfBeingLost) {
    // One pixel at a time down a 960-pixel picture: 200 mickeys in all, and
    // the first whole mickey after 5 pixels (4.8 pixels a mickey).
    MickeyCounter counter;
    int total = 0, firstAt = 0;
    for (int px = 1; px <= 960; ++px) {
        total += counter.move(0, 1, 1280, 960).dy;
        if (total == 1 && firstAt == 0) firstAt = px;
    }
    EXPECT_EQ(total, 200);
    EXPECT_EQ(firstAt, 5);
    // Back and forth by less than a mickey gives nothing.
    MickeyCounter jitter;
    int moved = 0;
    for (int i = 0; i < 100; ++i) {
        moved += jitter.move(0, 2, 1280, 960).dy;
        moved += jitter.move(0, -2, 1280, 960).dy;
    }
    EXPECT_EQ(moved, 0);
    // No picture (a minimised window): no motion.
    EXPECT_EQ(counter.move(50, 50, 0, 0), (Mickeys{0, 0}));
}

TEST(SdlMouseButtons, SdlButtonsBecomeTheDriversBits) {
    EXPECT_EQ(sdlhost::driverButtonBit(SDL_BUTTON_LEFT), 1);
    EXPECT_EQ(sdlhost::driverButtonBit(SDL_BUTTON_RIGHT), 2);
    EXPECT_EQ(sdlhost::driverButtonBit(SDL_BUTTON_MIDDLE), 4);
    EXPECT_EQ(sdlhost::driverButtonBit(SDL_BUTTON_X1), 0);
}

}  // namespace
