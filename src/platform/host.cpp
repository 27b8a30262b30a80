#include "platform/host.h"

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

// Under the real clock an idle program sleeps: after this many polls in a row
// that found nothing while the screen stayed the same, each further empty
// poll blocks the host for a few ms (it wakes at once on input). A loop that
// does work in between (draws, waits) never reaches the streak.
constexpr int kIdleStreak = 32;
constexpr int kIdleSleepMs = 4;
int idleStreak = 0;
std::uint64_t idleGeneration = 0;

}  // namespace

Host& host() {
    return *current;
}
void attachHost(Host* h) {
    current = h ? h : &quietHost;
}

void pump(PumpEvent event, bool foundNothing) {
    current->pump(event);
    if (!foundNothing || event == PumpEvent::Delay) {
        idleStreak = 0;
        return;
    }
    if (pctime::isVirtual()) {
        pctime::advanceMs(1);
        return;
    }
    if (crt::generation() != idleGeneration) {
        idleGeneration = crt::generation();
        idleStreak = 0;
    }
    if (++idleStreak >= kIdleStreak) current->waitForInput(kIdleSleepMs);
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
}

}  // namespace platform
