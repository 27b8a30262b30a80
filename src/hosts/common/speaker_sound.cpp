/*
 * Remembers the wanted tone and passes changes to an output that may start later.
 */
#include "hosts/common/speaker_sound.h"

namespace hosts {

void SpeakerSound::follow(int hz) {
    if (hz == hz_) return;
    hz_ = hz;
    if (setHz_) setHz_(hz);
}

void SpeakerSound::startOnce() {
    if (started_ || !start_) return;
    started_ = true;
    if (!start_()) {
        // Without an output, later tones are only remembered.
        setHz_ = nullptr;
        return;
    }
    if (setHz_ && hz_ != 0) setHz_(hz_);
}

void SpeakerSound::hush() {
    if (setHz_ && hz_ != 0) setHz_(0);
}

void SpeakerSound::unhush() {
    if (setHz_ && hz_ != 0) setHz_(hz_);
}

void SpeakerSound::stop() {
    // Silenced before hz_ is cleared, because hush does nothing at 0.
    hush();
    hz_ = 0;
}

}  // namespace hosts
