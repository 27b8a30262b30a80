// The PC speaker: a tone at a frequency, or silence. Hosts play it and may
// keep a log of its tones (host_input.h).
#pragma once

namespace crt {
void sound(int hz);
void noSound();
}  // namespace crt
