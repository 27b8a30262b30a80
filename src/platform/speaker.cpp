/*
 * Holds the tone now sounding and, if a host sets a limit, a log of the latest ones. A new tone
 * closes the one before it, so only the last entry can still have the open length -1.
 */
#include "platform/speaker.h"

#include "platform/clock.h"
#include "platform/host_input.h"
#include "platform/power_on.h"

namespace {
int hzNow = 0;
std::size_t logLimit = 0;  // no log at power-on: only hosts that read it keep one
std::deque<hostinput::Tone> tones;

void closeTone() {
    // The log may be empty while a tone sounds, if it was switched on after the start.
    if (hzNow != 0 && !tones.empty() && tones.back().lengthMs < 0)
        tones.back().lengthMs = pctime::nowMs() - tones.back().startMs;
    hzNow = 0;
}

void logTone(int hz) {
    if (logLimit == 0) return;
    if (tones.size() >= logLimit) tones.pop_front();
    tones.push_back({pctime::nowMs(), hz, -1});
}
}  // namespace

namespace hostinput {
int speakerHz() {
    return hzNow;
}
void recordTones(std::size_t maxTones) {
    logLimit = maxTones;
    while (tones.size() > logLimit) tones.pop_front();
}
const std::deque<Tone>& toneLog() {
    return tones;
}
}  // namespace hostinput

namespace platform {
void speakerPowerOn() {
    hzNow = 0;
    logLimit = 0;
    tones.clear();
}
}  // namespace platform

namespace crt {
void sound(int hz) {
    if (hz <= 0) {
        noSound();
        return;
    }
    // Repeating the same pitch extends the running entry.
    if (hz == hzNow) return;
    closeTone();
    hzNow = hz;
    logTone(hz);
}
void noSound() {
    closeTone();
}
}  // namespace crt
