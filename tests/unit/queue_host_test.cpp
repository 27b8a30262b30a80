// The scripted host's moments, pumped as the program pumps it: typed keys
// hold back what must see their screen, a keyboard wait takes one step a
// poll, a settled screen needs two quiet polls; and the whole screen compared
// with its grids, where any stray cell differs.
#include "hosts/headless/queue_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/screen_grid.h"
#include "test_support.h"

namespace {

using headless::Moment;
using platform::PumpEvent;

class QueueHostMoments : public FreshPc {
  protected:
    // Queues a step that notes the pump it was taken at.
    void note(Moment moment, char name) {
        host_.addAction(moment, [this, name] { taken_ += name + std::to_string(pumps_); });
    }
    void pump(PumpEvent event) {
        ++pumps_;
        host_.pump(event);
    }
    headless::QueueHost host_;
    std::string taken_;
    int pumps_ = 0;
};

TEST_F(QueueHostMoments, TypedKeysHoldBackWhatMustSeeTheirScreen) {
    host_.addAction(Moment::Now, [] { hostinput::typeAhead('x'); });
    note(Moment::ScreenSeen, 's');
    pump(PumpEvent::KeyboardPoll);  // typed; the key is still waiting
    hostinput::clearKeyboard();     // the program reads it
    pump(PumpEvent::Delay);         // read, but no poll has found nothing yet
    pump(PumpEvent::KeyboardPoll);
    EXPECT_EQ(taken_, "s3");

    host_.addAction(Moment::Now, [] { hostinput::typeAhead('y'); });
    note(Moment::KeysRead, 'r');
    note(Moment::ScreenSeen, 's');
    pump(PumpEvent::Delay);
    hostinput::clearKeyboard();
    pump(PumpEvent::Delay);  // every key read: the screen counts as seen with it
    EXPECT_EQ(taken_, "s3r5s5");
}

TEST_F(QueueHostMoments, AKeyboardWaitTakesOneStepAPollAndASettledScreenTwoQuietPolls) {
    note(Moment::KeyWait, 'a');
    note(Moment::KeyWait, 'b');
    note(Moment::Settled, 'c');
    pump(PumpEvent::Delay);
    pump(PumpEvent::KeyboardPoll);
    pump(PumpEvent::KeyboardPoll);
    crt::write("busy");  // the screen changes between polls: not settled
    pump(PumpEvent::KeyboardPoll);
    pump(PumpEvent::KeyboardPoll);
    pump(PumpEvent::KeyboardPoll);
    EXPECT_EQ(taken_, "a2b3c6");
    EXPECT_TRUE(host_.finished());
}

TEST_F(QueueHostMoments, AStepNotDoneStaysAtTheHeadAndTheEndTakesTheRest) {
    int offers = 0;
    host_.add(Moment::KeyWait, [&] { return ++offers == 3 || host_.programEnded(); });
    note(Moment::ScreenSeen, 'z');
    for (int i = 0; i < 4; ++i) pump(PumpEvent::KeyboardPoll);
    EXPECT_EQ(offers, 3);
    EXPECT_EQ(taken_, "z3");
    host_.add(Moment::KeyWait, [&] { return host_.programEnded(); });
    note(Moment::KeyWait, 'e');
    pump(PumpEvent::KeyboardPoll);
    EXPECT_TRUE(host_.takeRestAfterEnd());
    EXPECT_EQ(taken_, "z3e5");
}

// A step waiting for a moment of program time (a wait) is not asked again
// before it comes; the polls meanwhile still count towards a settled screen.
TEST_F(QueueHostMoments, AStepWaitingForItsTimeIsNotAskedAgainBeforeIt) {
    int offers = 0;
    host_.add(Moment::KeysRead, [&] {
        ++offers;
        host_.wakeAt(5);
        return pctime::nowMs() >= 5;
    });
    note(Moment::Settled, 's');
    for (int ms = 0; ms < 5; ++ms) {
        pump(PumpEvent::KeyboardPoll);
        pctime::advanceMs(1);
    }
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(taken_, "");
    pump(PumpEvent::KeyboardPoll);
    EXPECT_EQ(offers, 2);
    EXPECT_EQ(taken_, "s6");
    EXPECT_TRUE(host_.finished());
}

TEST(ScreenGrid, TheScreensOwnGridsAgreeAndAnyStrayCellDiffers) {
    platform::resetAll();
    crt::gotoXY(1, 3);
    crt::write("# not a comment \x01");  // a row may begin with "#"
    crt::textColor(14 + 16);
    crt::textBackground(1);
    crt::gotoXY(70, 25);
    crt::write("blinks");
    const std::string text = headless::textGrid();
    const std::string colours = headless::colourGrid();
    EXPECT_EQ(headless::compareTextGrid(text), "");
    EXPECT_EQ(headless::compareColourGrid(colours), "");

    crt::gotoXY(80, 12);
    crt::setTextAttr(crt::NormalAttribute);
    crt::write("!");
    const std::string textDiff = headless::compareTextGrid(text);
    EXPECT_NE(textDiff.find("row 12, from column 80"), std::string::npos) << textDiff;
    crt::gotoXY(80, 12);
    crt::write(" ");
    EXPECT_EQ(headless::compareTextGrid(text), "");
    crt::gotoXY(1, 1);
    crt::setTextAttr(0x70);
    crt::write(" ");
    const std::string colourDiff = headless::compareColourGrid(colours);
    EXPECT_NE(colourDiff.find("row 1, column 1: expected 07, the screen has 70"), std::string::npos)
        << colourDiff;
    EXPECT_NE(headless::compareTextGrid("\n\n"), "");
    EXPECT_NE(headless::compareColourGrid("a=07\n\nb\n"), "");
}

}  // namespace
