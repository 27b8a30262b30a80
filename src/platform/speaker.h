// The PC speaker: a tone at a frequency, or silence. Every tone goes into a
// log (start, frequency, length) that hosts play and tests read.
#pragma once

#include <cstdint>
#include <vector>

namespace crt {
void sound(int hz);
void noSound();
}  // namespace crt

namespace speaker {
struct Tone {
    std::int64_t startMs;
    int hz;
    std::int64_t lengthMs;  // -1 while still sounding
};
int currentHz();  // 0 when silent
const std::vector<Tone>& log();
void reset();
}  // namespace speaker
