// A player for the game's tests: a display that shows graphics, and a hand
// that acts when the program polls the keyboard with nothing waiting. During
// an answer wait the time of day runs from midnight, so a test can tell the
// wait from the typing by the clock; it can also act at given moments.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/host_input.h"
#include "test_support.h"

class PlayerHost final : public TestHost {
  public:
    // Called at every keyboard poll that finds nothing waiting, with the ms
    // since the current answer wait began (nullopt outside a wait).
    using Hand = std::function<void(std::optional<std::int64_t> inWaitMs)>;

    explicit PlayerHost(Hand hand, std::int64_t budgetMs = 30 * 60 * 1000)
        : TestHost(headless::Moment::KeyWait, {}) {
        // The hand plays along to the end: its step is never done.
        add(headless::Moment::KeyWait, [this, hand = std::move(hand)] {
            hand(inWait());
            return false;
        });
        setTimeLimit(budgetMs, 99);  // a hang
    }

    // The ms since the answer wait began, while one runs: the time of day
    // then counts from midnight (the program's clock starts at 10:00).
    std::optional<std::int64_t> inWait() {
        int h = 0, m = 0, s = 0, c = 0;
        dos::getTime(h, m, s, c);
        if (h != 0) {
            waitStart_.reset();
            return std::nullopt;
        }
        if (!waitStart_) waitStart_ = pctime::nowMs() - ((m * 60 + s) * 1000 + c * 10);
        return pctime::nowMs() - *waitStart_;
    }

  private:
    std::optional<std::int64_t> waitStart_;
};

inline void pushKey(std::string_view name) {
    hostinput::typeAheadNamed(name);
}
