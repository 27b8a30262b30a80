#include "platform/host.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/power_on.h"

namespace platform {
namespace {

class QuietHost final : public Host {
  public:
    void pump(PumpEvent) override {}
    void waitForInput(int) override {}
};
QuietHost quietHost;
Host* current = &quietHost;

int idleStreak = 0;
std::uint64_t idleGeneration = 0;
std::uint64_t timeReadsAtLastIdleSleep = 0;
std::uint64_t inputs = 0;  // keys and mouse changes the hosts have fed

// How long an idle poll sleeps: until input when the program is not timing
// anything, until the reading of the time of day it awaits, or briefly.
int idleSleepMs(bool clockWatched) {
    if (!clockWatched) return IdleLongSleepMs;
    const std::int64_t awaitedMs = pctime::msToAwaitedTimeOfDay();
    if (awaitedMs < 0) return IdleSleepMs;
    return static_cast<int>(std::min<std::int64_t>(awaitedMs, AwaitedSleepMaxMs));
}

}  // namespace

Host& host() {
    return *current;
}
void attachHost(Host* h) {
    current = h ? h : &quietHost;
}

void pump(PumpEvent event, bool foundNothing) {
    const std::uint64_t inputsBefore = inputs;
    current->pump(event);
    if (!foundNothing || event == PumpEvent::Delay) {
        idleStreak = 0;
        return;
    }
    if (pctime::isVirtual()) {
        pctime::advanceMs(1);
        return;
    }
    if (inputs != inputsBefore) {  // the host has just fed the devices: no sleep over it
        idleStreak = 0;
        return;
    }
    if (crt::generation() != idleGeneration) {
        idleGeneration = crt::generation();
        idleStreak = 0;
    }
    if (++idleStreak < IdleStreak) return;
    const std::uint64_t reads = pctime::timeOfDayReads();
    const bool clockWatched = reads != timeReadsAtLastIdleSleep;
    timeReadsAtLastIdleSleep = reads;
    const int sleepMs = idleSleepMs(clockWatched);
    if (sleepMs > 0) current->waitForInput(sleepMs);
    // Input that ended the sleep is the program's to look at before the next one.
    if (inputs != inputsBefore) idleStreak = 0;
}

void noteInput() {
    ++inputs;
}

void resetAll() {
    crt::reset();
    bios::reset();
    keyboardPowerOn();
    speakerPowerOn();
    mousePowerOn();
    gamePortPowerOn();
    dos::resetAll();
    idleStreak = 0;
    timeReadsAtLastIdleSleep = 0;
}

}  // namespace platform
