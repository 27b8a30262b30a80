// Decoded mouse reports -> the mouse driver (host_input.h), at the pace
// the program reads the driver.
//
//   report(event, nowMs)   motion goes to the driver's counters at once (they
//                          add up until the program reads them); a button
//                          change waits its turn
//   pump(event, nowMs)     on a reading of the driver (DevicePoll) the next
//                          button change is applied once the program has read
//                          the buttons since the last one, so a press and its
//                          release that arrive together are both seen; a change
//                          waiting longer than kHoldMs is applied anyway, so the
//                          driver never lags far behind the real buttons
//   reset()                reporting stopped: no buttons held, nothing waiting
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "hosts/terminal/input_decoder.h"
#include "platform/host.h"

namespace term {

class MouseFeed {
  public:
    static constexpr int kHoldMs = 100;

    void report(const InputEvent& mouse, std::int64_t nowMs);
    void pump(platform::PumpEvent event, std::int64_t nowMs);
    void reset();

  private:
    struct Change {
        int buttons;
        std::int64_t atMs;
    };
    void apply(int buttons);
    std::deque<Change> changes_;
    int applied_ = 0;                   // the buttons the driver holds now
    std::optional<long> readsAtApply_;  // the program's button reads when they were set
};

}  // namespace term
