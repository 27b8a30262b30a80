/*
 * Tokens are earned lazily at each call; the mark moves by whole periods, so 450 ms earns two and
 * the other 50 ms still count.
 */
#include "classroom/flood_gate.h"

#include <algorithm>

namespace classroom {

bool FloodGate::admit(TimeMs now) {
    if (refilledAt_ < 0) refilledAt_ = now;
    const TimeMs earned = (now - refilledAt_) / RefillMs;
    if (earned > 0) {
        tokens_ = static_cast<int>(std::min<TimeMs>(Burst, tokens_ + earned));
        refilledAt_ += earned * RefillMs;
    }
    if (tokens_ == 0) return false;
    --tokens_;
    return true;
}

}  // namespace classroom
