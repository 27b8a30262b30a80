#include "hosts/sdl/speaker_stream.h"

namespace sdlaudio {

SpeakerStream::SpeakerStream(int sampleRate, std::int16_t amplitude)
    : wave_(sampleRate, amplitude) {}

void SpeakerStream::change(std::int64_t atUs, int hz) {
    wave_.change(atUs, hz);
}

bool SpeakerStream::idle() const {
    return quiet() && !wave_.changesWaiting();
}

// The samples made so far end in silence held long enough for the device to
// have been let sleep (whatever came in meanwhile).
bool SpeakerStream::quiet() const {
    return wave_.endsSilent() &&
           (!wave_.everSounded() || windowStartUs_ - wave_.silentSinceUs() >= QuietUs);
}

void SpeakerStream::setClock(std::int64_t us) {
    clockSet_ = true;
    clockSetUs_ = us;
    samplesSinceSet_ = 0;
    windowStartUs_ = us;
}

void SpeakerStream::fill(std::int16_t* out, int count, std::int64_t nowUs) {
    const std::int64_t wantedUs = nowUs - LatencyUs;
    const std::int64_t driftUs = windowStartUs_ - wantedUs;
    // After a quiet stretch the device may have slept and played everything
    // it had: the stream then starts at the real clock's point, not behind it.
    if (!clockSet_ || (quiet() && driftUs < 0) || driftUs > ResyncUs || driftUs < -ResyncUs) {
        setClock(wantedUs);
    }
    wave_.render(out, count, windowStartUs_);
    samplesSinceSet_ += static_cast<std::uint64_t>(count);
    windowStartUs_ =
        clockSetUs_ + static_cast<std::int64_t>(samplesSinceSet_ * 1'000'000 /
                                                static_cast<std::uint64_t>(wave_.sampleRate()));
}

}  // namespace sdlaudio
