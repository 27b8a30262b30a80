#include "hosts/sdl/speaker_wave.h"

namespace sdlaudio {

int timerDivisor(int hz) {
    if (hz <= 0) return 65536;
    const std::int64_t divisor = TimerHz / hz;
    return static_cast<int>(divisor < 1 ? 1 : divisor > 65536 ? 65536 : divisor);
}

double timerHz(int hz) {
    return static_cast<double>(TimerHz) / timerDivisor(hz);
}

SpeakerWave::SpeakerWave(int sampleRate, std::int16_t amplitude)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000), amplitude_(amplitude) {}

void SpeakerWave::change(std::int64_t atUs, int hz) {
    changes_.push_back({atUs, hz < 0 ? 0 : hz});
}

void SpeakerWave::render(std::int16_t* out, int count, std::int64_t startUs) {
    for (int i = 0; i < count; ++i) {
        const std::int64_t t = startUs + static_cast<std::int64_t>(i) * 1'000'000 / sampleRate_;
        while (!changes_.empty() && changes_.front().atUs <= t) {
            const Change next = changes_.front();
            const int hz = next.hz;
            changes_.pop_front();
            if (hz == hz_) continue;
            if (hz_ == 0) phase_ = 0;  // a tone starts at the top of its wave
            if (hz == 0) silentSinceUs_ = next.atUs;
            everSounded_ = true;
            hz_ = hz;
            // The step of the timer's frequency, TimerHz / divisor, in 2^32ths
            // of a cycle per sample. Above half the sample rate a square wave
            // only aliases: silence.
            const std::uint64_t perCycle = static_cast<std::uint64_t>(timerDivisor(hz)) *
                                           static_cast<std::uint64_t>(sampleRate_);
            phaseStep_ = timerHz(hz) * 2 < sampleRate_
                             ? (static_cast<std::uint64_t>(TimerHz) << 32) / perCycle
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
