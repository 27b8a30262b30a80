// How much one connection may send: a burst of messages at once, then one
// every RefillMs. A connection that sends more is flooding and is closed.
#pragma once

#include "classroom/scoring.h"

namespace classroom {

class FloodGate {
  public:
    static constexpr int Burst = 20;
    static constexpr TimeMs RefillMs = 200;

    // Whether a message arriving at now is within the allowance.
    bool admit(TimeMs now);

  private:
    int tokens_ = Burst;
    TimeMs refilledAt_ = -1;
};

}  // namespace classroom
