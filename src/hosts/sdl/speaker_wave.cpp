#include "hosts/sdl/speaker_wave.h"

namespace sdlaudio {

SpeakerWave::SpeakerWave(int sampleRate, std::int16_t amplitude)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000), amplitude_(amplitude) {}

void SpeakerWave::change(std::int64_t atUs, int hz) {
    changes_.push_back({atUs, hz < 0 ? 0 : hz});
}

void SpeakerWave::render(std::int16_t* out, int count, std::int64_t startUs) {
    for (int i = 0; i < count; ++i) {
        const std::int64_t t = startUs + static_cast<std::int64_t>(i) * 1'000'000 / sampleRate_;
        while (!changes_.empty() && changes_.front().atUs <= t) {
            const int hz = changes_.front().hz;
            changes_.pop_front();
            if (hz == hz_) continue;
            if (hz_ == 0) phase_ = 0;  // a tone starts at the top of its wave
            hz_ = hz;
            // Above half the sample rate a square wave only aliases: silence.
            phaseStep_ = static_cast<std::int64_t>(hz) * 2 < sampleRate_
                             ? (static_cast<std::uint64_t>(hz) << 32) /
                                   static_cast<std::uint64_t>(sampleRate_)
                             : 0;
        }
        if (hz_ == 0 || phaseStep_ == 0) {
            out[i] = 0;
            continue;
        }
        out[i] = (phase_ & 0x80000000u) ? static_cast<std::int16_t>(-amplitude_) : amplitude_;
        phase_ += static_cast<std::uint32_t>(phaseStep_);
    }
}

}  // namespace sdlaudio
