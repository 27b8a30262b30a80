#include "hosts/web/pacing.h"

#include <algorithm>

namespace web {

SleepPlan planSleep(const WaitRequest& request) {
    const int asked = std::max(request.maxMs, 0);
    if (request.delay) {
        // A timer below the browser's 4 ms floor would oversleep: yield instead.
        return {asked >= 5 ? asked - 1 : 0, false};
    }
    if (request.hostDueInMs >= 0) return {std::min(asked, request.hostDueInMs), true};
    return {asked, true};
}

}  // namespace web
