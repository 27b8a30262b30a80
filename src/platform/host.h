// The seam between the PC model and whatever shows it (terminal, SDL window,
// headless script runner). The program never sees a host; the platform calls
// it on the program's behalf, in one thread:
//
//   pump(event)        every time the program polls a device or waits. The host
//                      moves its input into the model (keyboard::push…,
//                      mouse/game port state) and presents a frame when the
//                      screen generation changed. It may throw StopProgram.
//   waitForInput(ms)   only under the real clock: block up to ms of real time,
//                      returning early when input arrives; meanwhile the host
//                      keeps its own duties (blinking, a frame held back, a
//                      deadline of its own). Used for delays and for an idle
//                      program, so no core is kept busy.
//   canShowGraphics()  whether graphics mode can be shown at all.
#pragma once

#include <cstdint>

namespace platform {

enum class PumpEvent {
    KeyboardPoll,  // the program asked whether a key is waiting
    DevicePoll,    // the program read the mouse driver or the game port
    Delay,         // the program is waiting a fixed time
};

class Host {
  public:
    virtual ~Host() = default;
    virtual void pump(PumpEvent event) = 0;
    virtual void waitForInput(int maxMs) = 0;
    virtual bool canShowGraphics() const { return false; }
};

// Thrown by a host to end the program at once (the script ended, the window
// was closed, a fatal signal). The entry point catches it; program code never does.
struct StopProgram {
    int exitCode = 0;
};

// The host in use; a quiet headless default is there until one is attached.
Host& host();
void attachHost(Host* host);

// Called by the model for each poll/wait: pumps the host and, under the real
// clock, lets an idle program sleep (foundNothing: the poll finds nothing).
// Input the host's pump has just brought is never slept over.
void pump(PumpEvent event, bool foundNothing = false);

// Under the real clock an idle program sleeps: after IdleStreak polls in a
// row that found nothing while the screen stayed the same, each further empty
// poll blocks the host (it wakes at once on input). A loop that does work in
// between (draws, waits) never reaches the streak. A program that read the
// time of day since the last of these sleeps is timing something by the
// clock: it sleeps until the reading it awaits (pctime::awaitTimeOfDay), at
// most AwaitedSleepMaxMs at a time (a change of the wall clock is then seen
// within a second), or where it said none, IdleSleepMs, and sees the
// time go by in small steps. One
// that did not cannot tell how long it slept: it sleeps until input comes, at
// most IdleLongSleepMs at a time (a bound for safety alone: a host wakes for
// what it must show or do itself, so the waiting program costs no wakeups).
// Delays are never idle sleeps: they wait to their own deadline.
inline constexpr int IdleStreak = 32;
inline constexpr int IdleSleepMs = 4;
inline constexpr int IdleLongSleepMs = 60'000;
inline constexpr int AwaitedSleepMaxMs = 1'000;

// Forget every state of the PC (screen, keys, speaker, devices, drives), as at power-on.
void resetAll();

}  // namespace platform
