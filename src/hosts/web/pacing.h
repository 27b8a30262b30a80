// How long the page sleeps when the platform lets the program wait.
//
// A delay is the program's own timing: the page sleeps it as exactly as the
// browser allows (a timer for all but its last millisecond, then bare yields,
// since a browser's timers fire late and never below 4 ms once nested).
// An idle program (a run of polls that found nothing) that is reading the
// time of day is timing something: its sleeps stay as short as the platform
// asked. One that is not cannot tell how long it slept, so the page sleeps
// until input arrives or the host itself has something to do (a blink, a
// mouse button held back), in steps of at most kIdleStepMs.
#pragma once

#include <cstdint>

namespace web {

inline constexpr int kIdleStepMs = 1000;

struct WaitRequest {
    int maxMs = 0;             // what the platform asked for
    bool delay = false;        // the last pump was the program's delay
    bool clockWatched = true;  // the time of day was read since the last wait
    int hostDueInMs = -1;      // when the host must act anyway; -1: nothing due
};

struct SleepPlan {
    int timerMs = 0;  // 0: no timer, a bare yield to the browser
    bool wakeOnInput = true;
    bool operator==(const SleepPlan&) const = default;
};

SleepPlan planSleep(const WaitRequest& request);

}  // namespace web
