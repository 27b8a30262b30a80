#include "platform/speaker.h"

#include "platform/clock.h"

namespace speaker {
namespace {
std::vector<Tone> tones;
int hzNow = 0;

void closeTone() {
    if (hzNow != 0 && !tones.empty())
        tones.back().lengthMs = pctime::nowMs() - tones.back().startMs;
    hzNow = 0;
}
}  // namespace

int currentHz() {
    return hzNow;
}
const std::vector<Tone>& log() {
    return tones;
}
void reset() {
    tones.clear();
    hzNow = 0;
}
}  // namespace speaker

namespace crt {
void sound(int hz) {
    if (hz <= 0) {
        noSound();
        return;
    }
    if (hz == speaker::hzNow) return;
    speaker::closeTone();
    speaker::hzNow = hz;
    speaker::tones.push_back({pctime::nowMs(), hz, -1});
}
void noSound() {
    speaker::closeTone();
}
}  // namespace crt
