/*
 * Checks blink timing at fixed millisecond values, with no real clock or waiting. One function
 * gives the on or off phases at a time and another the time of the next change, and the tests hold
 * the two against each other. A scan of the screen's cells tells whether any text blinks at all.
 */
#include "hosts/common/blink_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(BlinkClock, BlinkingFollowsTheVgaFrameCounter) {
    // 70 frames a second: the cursor changes every 8 frames (114.3 ms),
    // blinking text every 16 (228.6 ms).
    EXPECT_TRUE(hosts::blinkPhasesAt(0).cursorOn);
    EXPECT_TRUE(hosts::blinkPhasesAt(0).textOn);
    // 114 ms is still frame 7 (114 * 70 / 1000 = 7.98) and 115 ms is frame 8 (8.05), so rounding
    // up fails here.
    EXPECT_TRUE(hosts::blinkPhasesAt(114).cursorOn);
    EXPECT_FALSE(hosts::blinkPhasesAt(115).cursorOn);
    EXPECT_TRUE(hosts::blinkPhasesAt(228).textOn);
    EXPECT_FALSE(hosts::blinkPhasesAt(229).textOn);
    EXPECT_TRUE(hosts::blinkPhasesAt(229).cursorOn);
    EXPECT_FALSE(hosts::blinkPhasesAt(457).textOn);
    EXPECT_FALSE(hosts::blinkPhasesAt(457).cursorOn);
    EXPECT_TRUE(hosts::blinkPhasesAt(458).textOn);
    EXPECT_TRUE(hosts::blinkPhasesAt(458).cursorOn);
    // The result is a time on the argument's own scale, not a wait: from 114 it is still 115.
    EXPECT_EQ(hosts::nextBlinkChangeMs(0), 115);
    EXPECT_EQ(hosts::nextBlinkChangeMs(114), 115);
    EXPECT_EQ(hosts::nextBlinkChangeMs(115), 229);
    // Over a second: 4.375 cursor periods.
    int changes = 0;
    bool last = hosts::blinkPhasesAt(0).cursorOn;
    for (int ms = 1; ms <= 1000; ++ms) {
        const bool now = hosts::blinkPhasesAt(ms).cursorOn;
        changes += now != last;
        last = now;
    }
    // 1000 ms is frame 70, and 70 / 8 gives 8 completed phases.
    EXPECT_EQ(changes, 8);
}

// A host whose terminal blinks the cursor waits for the text's phase alone.
TEST(BlinkClock, TheTextAloneChangesEverySixteenFrames) {
    EXPECT_EQ(hosts::nextBlinkChangeMs(0, false), 229);
    EXPECT_EQ(hosts::nextBlinkChangeMs(228, false), 229);
    EXPECT_EQ(hosts::nextBlinkChangeMs(229, false), 458);
    for (std::int64_t ms : {0, 100, 228, 229, 457, 1000}) {
        const std::int64_t next = hosts::nextBlinkChangeMs(ms, false);
        EXPECT_EQ(hosts::blinkPhasesAt(next - 1).textOn, hosts::blinkPhasesAt(ms).textOn) << ms;
        EXPECT_NE(hosts::blinkPhasesAt(next).textOn, hosts::blinkPhasesAt(ms).textOn) << ms;
    }
}

TEST(BlinkClock, OnlyACellWithTheBlinkBitBlinks) {
    crt::Screen screen{};
    EXPECT_FALSE(hosts::hasBlinkingCells(screen));
    // The far corner of an 80 by 25 screen, so a scan that stops short fails. 0x7F has every bit
    // but the top one; 0x8F has the top one.
    screen[24][79].attr = 0x7F;
    EXPECT_FALSE(hosts::hasBlinkingCells(screen));
    screen[24][79].attr = 0x8F;
    EXPECT_TRUE(hosts::hasBlinkingCells(screen));
}

}  // namespace
