// How much one connection may send: a burst of messages at once, then one
// every RefillMs. A page that sends more is flooding and is closed; the
// teacher's screen only has the excess refused.
#pragma once

#include "classroom/allowance.h"

namespace classroom {

class FloodGate {
  public:
    static constexpr int Burst = 20;
    static constexpr TimeMs RefillMs = 200;

    // Whether a message arriving at now is within the allowance.
    bool admit(TimeMs now) { return allowance_.take(now); }

  private:
    Allowance allowance_{Burst, RefillMs};
};

}  // namespace classroom
