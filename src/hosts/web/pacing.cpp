#include "hosts/web/pacing.h"

#include <algorithm>

namespace web {

SleepPlan planSleep(const WaitRequest& request) {
    const int asked = std::max(request.maxMs, 0);
    if (request.delay) {
        // A timer below the browser's 4 ms floor would oversleep: yield instead.
        return {asked >= 5 ? asked - 1 : 0, false};
    }
    if (request.clockWatched) return {asked, true};
    int step = kIdleStepMs;
    if (request.hostDueInMs >= 0) step = std::min(step, request.hostDueInMs);
    return {std::max(step, asked), true};
}

}  // namespace web
