#include <gtest/gtest.h>

#include "hosts/terminal/mouse_feed.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/mouse.h"

namespace {

using platform::PumpEvent;
using term::InputEvent;
using term::MouseFeed;

InputEvent report(int buttons, int column, int row, int dy = 0) {
    InputEvent e{InputEvent::Kind::Mouse};
    e.buttons = buttons;
    e.column = column;
    e.row = row;
    e.dyMickeys = dy;
    return e;
}

class TerminalMouseFeed : public testing::Test {
  protected:
    void SetUp() override { hostinput::setMouseInstalled(true); }
    void TearDown() override { hostinput::setMouseInstalled(false); }
    static int buttons() { return mousedriver::status().buttons; }
};

TEST_F(TerminalMouseFeed, QuickClickInOneReadIsSeenPressedThenReleased) {
    MouseFeed feed;
    feed.report(report(1, 5, 5), 0);
    feed.report(report(0, 5, 5), 0);
    feed.pump(PumpEvent::KeyboardPoll, 1);  // not a reading of the driver
    EXPECT_EQ(buttons(), 0);
    feed.pump(PumpEvent::DevicePoll, 2);
    EXPECT_EQ(buttons(), 1);
    feed.pump(PumpEvent::DevicePoll, 3);
    EXPECT_EQ(buttons(), 0);
}

// The motion's reading pumps too: a press set then is kept until the program
// has read the buttons, so the release cannot overtake it.
TEST_F(TerminalMouseFeed, AChangeWaitsUntilTheButtonsHaveBeenRead) {
    MouseFeed feed;
    feed.report(report(1, 5, 5), 0);
    feed.report(report(0, 5, 5), 0);
    feed.pump(PumpEvent::DevicePoll, 1);  // the press: nothing was set before
    feed.pump(PumpEvent::DevicePoll, 2);  // the motion's pump: the release waits
    feed.pump(PumpEvent::DevicePoll, 3);
    EXPECT_EQ(buttons(), 1);
    feed.pump(PumpEvent::DevicePoll, 4);
    EXPECT_EQ(buttons(), 0);
    // Unread for longer than the hold, a change goes through anyway.
    feed.report(report(2, 5, 5), 10);
    feed.pump(PumpEvent::DevicePoll, 11);
    feed.report(report(0, 5, 5), 12);
    feed.pump(PumpEvent::DevicePoll, 12 + MouseFeed::kHoldMs);
    EXPECT_EQ(buttons(), 0);
}

TEST_F(TerminalMouseFeed, ClicksTheProgramDoesNotReadDoNotPileUp) {
    MouseFeed feed;
    for (int i = 0; i < 10; ++i) {
        feed.report(report(2, 5, 5), i * 10);
        feed.report(report(0, 5, 5), i * 10 + 5);
    }
    // Long after, with no reading in between: the driver shows the buttons as
    // they are now and has nothing stale left to report.
    feed.pump(PumpEvent::KeyboardPoll, 1000);
    EXPECT_EQ(buttons(), 0);
    feed.pump(PumpEvent::DevicePoll, 1001);
    EXPECT_EQ(buttons(), 0);
}

TEST_F(TerminalMouseFeed, MotionAddsUpInTheDriversCounters) {
    MouseFeed feed;
    feed.report(report(0, 10, 4, 8), 0);
    feed.report(report(0, 10, 6, 16), 1);
    EXPECT_EQ(mousedriver::motion().vertical, 24);  // three rows: enough for the menu's accumulator
}

TEST_F(TerminalMouseFeed, ResetDropsHeldButtonsAndWaitingChanges) {
    MouseFeed feed;
    feed.report(report(1, 1, 1), 0);
    feed.pump(PumpEvent::DevicePoll, 1);
    feed.report(report(3, 1, 1), 2);
    feed.reset();
    EXPECT_EQ(buttons(), 0);
    feed.pump(PumpEvent::DevicePoll, 3);
    EXPECT_EQ(buttons(), 0);
}

}  // namespace
