// The PC speaker's sound as samples: a square wave at the frequency the PC's
// timer makes of the one asked for (1,193,182 Hz divided by a whole divisor),
// silence at 0 Hz. Frequency changes are stamped with the time they happened
// and played at that point of the sample stream, so a 5 ms click lasts 5 ms
// whatever the size of the audio buffers. No SDL here.
#pragma once

#include <cstdint>
#include <deque>

namespace sdlaudio {

// The timer chip's input clock.
inline constexpr std::int64_t TimerHz = 1'193'182;

// The divisor the timer is loaded with for hz (1 to 65536; 65536 is the
// chip's 0), and the frequency that divisor really gives.
int timerDivisor(int hz);
double timerHz(int hz);

class SpeakerWave {
  public:
    SpeakerWave(int sampleRate, std::int16_t amplitude);

    // The speaker changed to hz at time atUs (microseconds, any fixed origin;
    // calls in time order).
    void change(std::int64_t atUs, int hz);

    // Fills count samples, the first one at time startUs; the changes up to the
    // last sample are used up.
    void render(std::int16_t* out, int count, std::int64_t startUs);

    int sampleRate() const { return sampleRate_; }
    // Whether the samples made so far end in silence, since when (the time of
    // the change that silenced it; nothing before the first tone), and
    // whether changes wait to be played.
    bool endsSilent() const { return hz_ == 0; }
    bool everSounded() const { return everSounded_; }
    std::int64_t silentSinceUs() const { return silentSinceUs_; }
    bool changesWaiting() const { return !changes_.empty(); }

  private:
    struct Change {
        std::int64_t atUs;
        int hz;
    };
    int sampleRate_;
    std::int16_t amplitude_;
    std::deque<Change> changes_;
    int hz_ = 0;
    std::uint64_t phaseStep_ = 0;  // of a 2^32 cycle, per sample
    std::uint32_t phase_ = 0;
    bool everSounded_ = false;
    std::int64_t silentSinceUs_ = 0;
};

}  // namespace sdlaudio
