// The mouse driver's rule for button changes, the same for every host: each
// reading of the buttons shows the next change reported, so a quick click
// between two readings is seen pressed, then released; a change not read
// within ClickKeptMs is past, and the buttons as they are count.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/mouse.h"

namespace {

// The table writes its late readings relative to this, so they follow the driver's limit. Some
// fixed times still rely on it being above 390 ms: a press at 10 must still be there for a reading
// at 400.
constexpr std::int64_t Kept = mousedriver::ClickKeptMs;

// One action at an absolute time on the test clock, not a delay after the step before. ReadMotion
// and Reset leave buttons at 0 and nothing looks at it.
struct Step {
    enum Op { Report, Read, ReadMotion, Reset } op;
    std::int64_t atMs;
    int buttons = 0;  // Report: held after the change; Read: what the program must see
};
Step report(std::int64_t atMs, int buttons) {
    return {Step::Report, atMs, buttons};
}
Step read(std::int64_t atMs, int expected) {
    return {Step::Read, atMs, expected};
}
Step readMotion(std::int64_t atMs) {
    return {Step::ReadMotion, atMs};
}
Step resetDriver(std::int64_t atMs) {
    return {Step::Reset, atMs};
}

struct ClickCase {
    const char* name;
    std::vector<Step> steps;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClickCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class Mouse : public testing::Test {
  protected:
    // Table times are compared directly with nowMs(), and on the virtual clock a wait of 5 * Kept
    // costs no real time.
    void SetUp() override {
        platform::resetAll();
        pctime::useVirtualClock({});
        hostinput::setMouseInstalled(true);
    }
    void TearDown() override { platform::resetAll(); }
};
// Mouse already brings in testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ClickRule : public Mouse, public testing::WithParamInterface<ClickCase> {};

TEST_P(ClickRule, ReadingsSeeTheButtonsAsTheRuleSays) {
    const ClickCase& c = GetParam();
    int readings = 0;
    for (const Step& s : c.steps) {
        // The clock only goes forward. Steps with equal times run back to back, and a step listed
        // after a later one would run at the current time, so keep each list in time order.
        if (s.atMs > pctime::nowMs()) pctime::advanceMs(s.atMs - pctime::nowMs());
        switch (s.op) {
            case Step::Report:
                hostinput::reportMouseButtons(s.buttons);
                break;
            case Step::Read:
                // A reading uses up a pending change, so status() must be called exactly once per
                // Read step.
                EXPECT_EQ(mousedriver::status().buttons, s.buttons)
                    << c.name << ": reading " << readings << " at " << s.atMs << " ms";
                ++readings;
                break;
            case Step::ReadMotion:
                // The result is dropped on purpose: the step is there to show that a following
                // Read still gets the pending change.
                mousedriver::motion();
                break;
            case Step::Reset:
                mousedriver::reset();
                break;
        }
    }
}

// The limit itself counts as past: a press reported at 450 and read at 450 + Kept is exactly Kept
// old, and the reading gives 0, not 4. Its release at 451 is 1 ms younger, but it gives 0 as well.
const ClickCase ClickCases[] = {
    {"a quick click between two readings is seen pressed, then released",
     {read(0, 0), report(5, 1), report(6, 0), read(7, 1), read(8, 0), read(9, 0)}},
    {"the press stays until a reading has seen it",
     {report(0, 1), report(0, 0), read(50, 1), read(60, 0)}},
    {"reading the motion does not take a change",
     {report(0, 1), report(0, 0), readMotion(1), readMotion(2), read(3, 1), readMotion(4),
      read(5, 0)}},
    {"a click during a slow pass is not lost",
     {read(0, 0), report(10, 1), report(11, 0), read(400, 1), read(401, 0)}},
    {"a click that wakes a sleeping program is seen",
     {read(0, 0), report(900, 1), report(901, 0), read(902, 1), read(903, 0)}},
    {"a click not read within the time kept is past",
     {read(0, 0), report(450, 4), report(451, 0), read(450 + Kept, 0), read(452 + Kept, 0)}},
    {"a button held long is held, however late the reading",
     {report(0, 2), read(5 * Kept, 2), read(5 * Kept + 1, 2)}},
    {"buttons the program does not read follow the mouse",
     {report(500, 2), report(600, 3), report(601, 1), read(601 + Kept, 1)}},
    {"clicks the program does not read do not pile up",
     {report(0, 2), report(5, 0), report(10, 2), report(15, 0), report(20, 2), report(25, 0),
      read(25 + Kept, 0), read(26 + Kept, 0)}},
    {"both buttons and their releases come one reading each",
     {report(0, 1), report(1, 3), report(2, 2), report(3, 0), read(4, 1), read(5, 3), read(6, 2),
      read(7, 0)}},
    {"a reset forgets the changes not read, not the buttons held",
     {report(0, 1), report(1, 0), report(2, 2), resetDriver(3), read(4, 2), report(5, 0),
      read(6, 0)}},
};
// GoogleTest wants unique names without spaces or punctuation, so only letters and digits are
// kept. Two case names that differ only in the dropped characters would clash.
INSTANTIATE_TEST_SUITE_P(Table, ClickRule, testing::ValuesIn(ClickCases),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // may hold.
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

// A direct setting (scripts, tests) is the buttons at once, whatever was reported.
TEST_F(Mouse, SettingTheButtonsDropsWhatWasReported) {
    hostinput::reportMouseButtons(1);
    hostinput::reportMouseButtons(0);
    hostinput::setMouseButtons(2);
    EXPECT_EQ(mousedriver::status().buttons, 2);
    // The second reading shows that no earlier press or release is still queued behind the direct
    // setting.
    EXPECT_EQ(mousedriver::status().buttons, 2);
}

TEST_F(Mouse, MotionAddsUpInTheDriversCountersBesideTheButtons) {
    hostinput::moveMouse(0, 8);
    hostinput::reportMouseButtons(1);
    hostinput::moveMouse(0, 16);
    // 8 + 16 = 24: the button report between the moves neither splits nor clears the count.
    EXPECT_EQ(mousedriver::motion().vertical, 24);  // three rows: enough for the menu's accumulator
    EXPECT_EQ(mousedriver::status().buttons, 1);
}

TEST_F(Mouse, WithoutAMouseReportsAreNothing) {
    // SetUp installed a mouse, so it has to be taken away before the report.
    hostinput::setMouseInstalled(false);
    hostinput::reportMouseButtons(1);
    EXPECT_EQ(mousedriver::status().buttons, 0);
}

}  // namespace
