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

TEST(SdlFrameGate, BlinkingFollowsTheVgaFrameCounter) {
    // 70 frames a second: the cursor changes every 8 frames (114.3 ms),
    // blinking text every 16 (228.6 ms).
    EXPECT_TRUE(sdlhost::blinkPhasesAt(0).cursorOn);
    EXPECT_TRUE(sdlhost::blinkPhasesAt(0).textOn);
    EXPECT_TRUE(sdlhost::blinkPhasesAt(114).cursorOn);
    EXPECT_FALSE(sdlhost::blinkPhasesAt(115).cursorOn);
    EXPECT_TRUE(sdlhost::blinkPhasesAt(228).textOn);
    EXPECT_FALSE(sdlhost::blinkPhasesAt(229).textOn);
    EXPECT_TRUE(sdlhost::blinkPhasesAt(229).cursorOn);
    EXPECT_FALSE(sdlhost::blinkPhasesAt(457).textOn);
    EXPECT_FALSE(sdlhost::blinkPhasesAt(457).cursorOn);
    EXPECT_TRUE(sdlhost::blinkPhasesAt(458).textOn);
    EXPECT_TRUE(sdlhost::blinkPhasesAt(458).cursorOn);
    EXPECT_EQ(sdlhost::nextBlinkChangeMs(0), 115);
    EXPECT_EQ(sdlhost::nextBlinkChangeMs(114), 115);
    EXPECT_EQ(sdlhost::nextBlinkChangeMs(115), 229);
    // Over a second: 4.375 cursor periods.
    int changes = 0;
    bool last = sdlhost::blinkPhasesAt(0).cursorOn;
    for (int ms = 1; ms <= 1000; ++ms) {
        const bool now = sdlhost::blinkPhasesAt(ms).cursorOn;
        changes += now != last;
        last = now;
    }
    EXPECT_EQ(changes, 8);
}

}  // namespace
