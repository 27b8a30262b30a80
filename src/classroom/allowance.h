// So much at once, then one more every refillMs: how much a connection may
// send, how many joins an address may try.
#pragma once

#include "classroom/time_ms.h"

namespace classroom {

class Allowance {
  public:
    Allowance(int burst, TimeMs refillMs) : burst_(burst), refillMs_(refillMs), left_(burst) {}

    // Takes one at now, when there is one.
    bool take(TimeMs now);
    // How long from now until one is there (0: there is one now).
    TimeMs waitMs(TimeMs now);
    // Nothing taken for long enough to be whole again.
    bool whole(TimeMs now);

  private:
    void refill(TimeMs now);

    int burst_;
    TimeMs refillMs_;
    int left_;
    TimeMs refilledAt_ = -1;
};

}  // namespace classroom
