// A fresh PC for each test: blank screen, empty keyboard, virtual clock,
// default colours and device flags.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/queue_host.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "shell/connect_menus.h"
#include "ui/colours.h"

inline constexpr std::size_t LoggedTones = 100000;

// Forgets the tones logged so far.
inline void resetTones() {
    hostinput::recordTones(0);
    hostinput::recordTones(LoggedTones);
}

struct Beep {
    int hz;
    std::int64_t lengthMs;
    bool operator==(const Beep&) const = default;
};
inline void PrintTo(const Beep& b, std::ostream* os) {
    *os << b.hz << "Hz/" << b.lengthMs << "ms";
}

class FreshPc : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::resetAll();
        connectMenus();
        pctime::useVirtualClock({});
        setDefaultColours();
        joystickOn = mouseOn = false;
        soundOn = true;
        hostinput::recordTones(LoggedTones);
        hostinput::setMouseInstalled(true);
    }
    void TearDown() override { platform::attachHost(nullptr); }

    // Queues keys by name ("Down", "Enter", "a"…).
    static void keys(std::initializer_list<std::string_view> names) {
        for (const std::string_view n : names) ASSERT_TRUE(hostinput::typeAheadNamed(n)) << n;
    }
    // Screen text from column x of row y, as UTF-8.
    static std::string textAt(int x, int y, std::size_t length) {
        return cp437::toUtf8(crt::rowText(y).substr(x - 1, length));
    }
    static std::uint8_t attrAt(int x, int y) { return crt::cellAt(x, y).attr; }

    static std::vector<Beep> beeps() {
        std::vector<Beep> out;
        for (const hostinput::Tone& t : hostinput::toneLog()) out.push_back({t.hz, t.lengthMs});
        return out;
    }
};

// The scripted host (hosts/headless/queue_host.h) attached for one test:
// each step taken once, at the moment given.
class TestHost : public headless::QueueHost {
  public:
    TestHost(headless::Moment moment, std::vector<Action> steps)
        : QueueHost(moment, std::move(steps)) {
        platform::attachHost(this);
    }
    ~TestHost() override { platform::attachHost(nullptr); }
};

// Feeds the program one step of input each time it polls the keyboard and
// finds nothing waiting (as a user acting only once the screen has settled),
// on a display without graphics.
class StepHost final : public TestHost {
  public:
    explicit StepHost(std::vector<Action> steps)
        : TestHost(headless::Moment::KeyWait, std::move(steps)) {
        setShowsGraphics(false);
    }
};
