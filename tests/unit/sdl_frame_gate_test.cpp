#include <gtest/gtest.h>

#include "hosts/sdl/frame_gate.h"

namespace {

using sdlhost::FrameGate;
using sdlhost::Shown;

Shown text(std::uint64_t generation) {
    Shown s;
    s.content = generation;
    return s;
}

TEST(SdlFrameGate, AFrameOnlyWhenWhatIsShownChangesAndAtMostOnceARefresh) {
    FrameGate gate(16);
    // The first frame is due at once.
    EXPECT_TRUE(gate.due(text(1), 0));
    gate.presented(text(1), 0);
    // Nothing changed: no frame, however long one waits.
    EXPECT_FALSE(gate.due(text(1), 5));
    EXPECT_FALSE(gate.due(text(1), 100'000));
    // A change within the refresh waits for it, then goes out.
    EXPECT_TRUE(gate.pending(text(2)));
    EXPECT_FALSE(gate.due(text(2), 10));
    EXPECT_EQ(gate.nextAllowedMs(), 16);
    EXPECT_TRUE(gate.due(text(2), 16));
    gate.presented(text(2), 16);
    // Many changes within one refresh make one frame.
    EXPECT_FALSE(gate.due(text(7), 20));
    EXPECT_TRUE(gate.due(text(9), 32));
    gate.presented(text(9), 32);
    // A change that came and went before the frame makes none.
    EXPECT_FALSE(gate.due(text(9), 60));
    EXPECT_EQ(gate.frames(), 3u);
}

TEST(SdlFrameGate, BlinkCursorModeAndAnExposedWindowEachMakeAFrame) {
    FrameGate gate(16);
    Shown s = text(5);
    gate.presented(s, 0);
    Shown blinkOff = s;
    blinkOff.textOn = false;
    EXPECT_TRUE(gate.due(blinkOff, 100));
    Shown cursor = s;
    cursor.cursorOn = true;
    EXPECT_TRUE(gate.due(cursor, 100));
    Shown graphics;
    graphics.graphics = true;
    graphics.content = 5;
    EXPECT_TRUE(gate.due(graphics, 100));
    // The same screen, but the window lost its picture.
    gate.invalidate();
    EXPECT_TRUE(gate.due(s, 100));
    gate.presented(s, 100);
    EXPECT_FALSE(gate.due(s, 200));
}

}  // namespace
