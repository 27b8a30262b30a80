// The browser's pointer -> the mouse driver (host_input.h), at the pace the
// program reads the driver.
//
//   move(dx, dy)          motion, in mickeys, reaches the driver's counters at once
//   buttons(held, nowMs)  a change of the buttons waits its turn
//   pump(event, nowMs)    each reading of the driver (DevicePoll) applies the
//                         next change, so a click whose press and release came
//                         between two readings is still seen; a change waiting
//                         kHoldMs is applied anyway
//   reset()               nothing held, nothing waiting
#pragma once

#include <cstdint>
#include <deque>

#include "platform/host.h"

namespace web {

class PointerFeed {
  public:
    static constexpr int kHoldMs = 100;

    void move(int dxMickeys, int dyMickeys);
    void buttons(int held, std::int64_t nowMs);
    void pump(platform::PumpEvent event, std::int64_t nowMs);
    void reset();
    // Ms until a change waiting is applied anyway; -1 when none waits.
    int dueInMs(std::int64_t nowMs) const;

  private:
    struct Change {
        int buttons;
        std::int64_t atMs;
    };
    void apply(int held);
    std::deque<Change> changes_;
    int applied_ = 0;
};

}  // namespace web
