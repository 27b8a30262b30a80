// How long the page sleeps when the platform lets the program wait.
//
// A delay is the program's own timing: the page sleeps it as exactly as the
// browser allows (a timer for all but its last millisecond, then bare yields,
// since a browser's timers fire late and never below 4 ms once nested).
// An idle program sleeps as long as the platform asked (until the reading of
// the clock a countdown waits for, or briefly, while the program reads the
// time of day; until input comes otherwise: platform/host.h), but no longer
// than until the host itself has something to do (a blink, a frame held
// back, a mouse button held back).
#pragma once

#include <cstdint>

namespace web {

struct WaitRequest {
    int maxMs = 0;         // what the platform asked for
    bool delay = false;    // the last pump was the program's delay
    int hostDueInMs = -1;  // when the host must act anyway; -1: nothing due
};

struct SleepPlan {
    int timerMs = 0;  // 0: no timer, a bare yield to the browser
    bool wakeOnInput = true;
    bool operator==(const SleepPlan&) const = default;
};

SleepPlan planSleep(const WaitRequest& request);

}  // namespace web
