/*
 * Counts by elapsed time: each public call first credits the whole periods gone by, then answers.
 */
#include "classroom/allowance.h"

#include <algorithm>

namespace classroom {

void Allowance::refill(TimeMs now) {
    if (refilledAt_ < 0 || left_ == burst_) refilledAt_ = now;
    const TimeMs earned = (now - refilledAt_) / refillMs_;
    if (earned > 0) {
        left_ = static_cast<int>(std::min<TimeMs>(burst_, left_ + earned));
        // Moves on by whole periods, keeping the remainder: at 1000 ms each, 2500 ms gone leaves
        // 500 counted.
        refilledAt_ += earned * refillMs_;
    }
}

bool Allowance::take(TimeMs now) {
    refill(now);
    if (left_ == 0) return false;
    --left_;
    return true;
}

TimeMs Allowance::waitMs(TimeMs now) {
    refill(now);
    return left_ > 0 ? 0 : refilledAt_ + refillMs_ - now;
}

bool Allowance::whole(TimeMs now) {
    refill(now);
    return left_ == burst_;
}

}  // namespace classroom
