// How an idle program sleeps under the real clock: the platform's rule for
// every host (platform/host.h). A host here only notes what it is asked.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace {

class NotingHost final : public platform::Host {
  public:
    void pump(platform::PumpEvent) override {
        if (++pumps == keyOnPump) hostinput::typeAhead('k');
    }
    void waitForInput(int maxMs) override {
        asked.push_back(maxMs);
        if (static_cast<int>(asked.size()) == clickOnSleep) hostinput::reportMouseButtons(1);
    }
    std::vector<int> asked;
    int pumps = 0;
    int keyOnPump = -1;     // the pump that brings a key
    int clickOnSleep = -1;  // the sleep that a mouse button ends
};

struct IdleCase {
    const char* name;
    std::function<void()> run;  // what the program does
    std::vector<int> expected;  // the sleeps the host is asked for
    int keyOnPump = -1;
    int clickOnSleep = -1;
};

constexpr int Short = platform::IdleSleepMs, Long = platform::IdleLongSleepMs;
constexpr int Streak = platform::IdleStreak;

void polls(int n) {
    for (int i = 0; i < n; ++i) crt::keyPressed();
}
void readClock() {
    int h, m, s, c;
    dos::getTime(h, m, s, c);
}
std::vector<int> times(int n, int ms) {
    return std::vector<int>(static_cast<std::size_t>(n), ms);
}

TEST(IdleSleep, IsLongUnlessTheProgramReadsTheClock) {
    const std::vector<IdleCase> cases = {
        {"a streak of empty polls, then each poll sleeps until input", [] { polls(Streak + 4); },
         times(5, Long)},
        {"a poll loop that reads the time of day sleeps briefly",
         [] {
             for (int i = 0; i < Streak + 4; ++i) {
                 readClock();
                 crt::keyPressed();
             }
         },
         times(5, Short)},
        {"the clock read once: one brief sleep, then long ones",
         [] {
             polls(Streak);
             readClock();
             polls(3);
         },
         {Long, Short, Long, Long}},
        {"a screen change starts the streak again",
         [] {
             polls(Streak);
             crt::write("x");
             polls(Streak);
         },
         {Long, Long}},
        // The host's pump brings a key while the program polls: no sleep
        // over it, and the streak starts again.
        {"a key the host brings in its pump is not slept over",
         [] {
             polls(Streak + 2);
             crt::readKey();
             polls(Streak);
         },
         times(4, Long), Streak + 3},
        // A button pressed while the program sleeps in its reading of the
        // mouse: the rest of its pass (the motion's reading) does not sleep
        // again before the program has looked at it.
        {"input that ends a sleep is not slept over",
         [] {
             polls(Streak - 1);
             EXPECT_EQ(mousedriver::status().buttons, 1);
             mousedriver::motion();
             polls(Streak - 2);
         },
         {Long},
         -1,
         1},
    };
    for (const IdleCase& c : cases) {
        platform::resetAll();
        pctime::useRealClock();
        NotingHost host;
        host.keyOnPump = c.keyOnPump;
        host.clickOnSleep = c.clickOnSleep;
        hostinput::setMouseInstalled(true);
        platform::attachHost(&host);
        c.run();
        platform::attachHost(nullptr);
        EXPECT_EQ(host.asked, c.expected) << c.name;
    }
}

// The time of day now, in hundredths of a second since midnight.
std::int64_t hundredthsNow() {
    int h, m, s, c;
    dos::getTime(h, m, s, c);
    return ((h * 60LL + m) * 60 + s) * 100 + c;
}

// A loop that polls the clock and says which reading it waits for sleeps
// until that reading, in one sleep: the host is woken when the program has
// something to do, not every few ms.
TEST(IdleSleep, AClockLoopSleepsUntilTheReadingItAwaits) {
    struct AwaitCase {
        const char* name;
        int aheadHundredths;  // the reading awaited, from now
        bool readAgain;       // the program reads the time once more before polling
        int atLeastMs, atMostMs;
    };
    const std::vector<AwaitCase> cases = {
        {"half a second ahead: one sleep to it", 50, false, 480, 500},
        {"more than a second ahead: a second at a time", 250, false, platform::AwaitedSleepMaxMs,
         platform::AwaitedSleepMaxMs},
        {"a reading read again is forgotten: brief sleeps", 50, true, Short, Short},
    };
    for (const AwaitCase& c : cases) {
        platform::resetAll();
        pctime::useRealClock();
        NotingHost host;
        platform::attachHost(&host);
        pctime::awaitTimeOfDay(hundredthsNow() + c.aheadHundredths);
        if (c.readAgain) readClock();
        polls(Streak);
        platform::attachHost(nullptr);
        ASSERT_EQ(host.asked.size(), 1u) << c.name;
        EXPECT_GE(host.asked[0], c.atLeastMs) << c.name;
        EXPECT_LE(host.asked[0], c.atMostMs) << c.name;
    }
}

// A reading already reached is no reason to sleep: the program goes on at
// once and finds it.
TEST(IdleSleep, AReadingAlreadyReachedIsNotSleptFor) {
    platform::resetAll();
    pctime::useRealClock();
    NotingHost host;
    platform::attachHost(&host);
    for (int i = 0; i < Streak + 3; ++i) {
        pctime::awaitTimeOfDay(hundredthsNow());
        crt::keyPressed();
    }
    platform::attachHost(nullptr);
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(pctime::msToAwaitedTimeOfDay(), 0);
}

// A delay is the program's own timing: it waits to its deadline in short
// steps, whatever the clock says, and never as an idle sleep.
TEST(IdleSleep, DelaysWaitInShortStepsToTheirEnd) {
    platform::resetAll();
    pctime::useRealClock();
    NotingHost host;
    platform::attachHost(&host);
    polls(Streak + 2);
    host.asked.clear();
    const std::int64_t start = pctime::nowMs();
    crt::delay(30);
    platform::attachHost(nullptr);
    EXPECT_GE(pctime::nowMs() - start, 30);
    ASSERT_FALSE(host.asked.empty());
    for (const int ms : host.asked) EXPECT_LE(ms, 10);
}

TEST(IdleSleep, NeverUnderTheVirtualClock) {
    platform::resetAll();
    pctime::useVirtualClock({});
    NotingHost host;
    platform::attachHost(&host);
    polls(Streak * 3);
    crt::delay(100);
    platform::attachHost(nullptr);
    EXPECT_TRUE(host.asked.empty());
}

}  // namespace
