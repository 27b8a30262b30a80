// The speaker's samples as an audio device asks for them, buffer after
// buffer, and when the device may sleep. No SDL here; the device's thread
// passes its clock in.
//
// Clock: a change of frequency is stamped with the time it happened and
// played LatencyUs later, so that every change is known before its samples
// are made; the stream's own clock counts the samples made, and is set again
// from the real one when the two drift ResyncUs apart.
//
// Sleep: once everything made so far ends in QuietUs of silence and no
// change waits, the device need not ask again until the next change (idle()):
// a silent speaker keeps no thread awake. The first buffer after a sleep
// starts where the stream left off when the device still had those samples
// to play, and at the real clock's point when it had run dry, so the next
// tone is neither late nor cut: it starts LatencyUs after it was asked for,
// as when the device never slept.
#pragma once

#include <cstdint>

#include "hosts/sdl/speaker_wave.h"

namespace sdlaudio {

class SpeakerStream {
  public:
    static constexpr std::int64_t LatencyUs = 40'000;
    static constexpr std::int64_t ResyncUs = 80'000;
    // More than the few buffers an audio library may hold before the device
    // plays them, so that a tone's end has reached the device before it sleeps.
    static constexpr std::int64_t QuietUs = 60'000;

    SpeakerStream(int sampleRate, std::int16_t amplitude);

    // The speaker changed to hz at time atUs (the real clock's µs; calls in
    // time order).
    void change(std::int64_t atUs, int hz);

    // The device asks for count samples at time nowUs.
    void fill(std::int16_t* out, int count, std::int64_t nowUs);

    // Everything made ends in silence long enough, and no change waits.
    bool idle() const;

    // The time of the next sample to make (on the real clock).
    std::int64_t nextSampleUs() const { return windowStartUs_; }
    int sampleRate() const { return wave_.sampleRate(); }

  private:
    bool quiet() const;
    void setClock(std::int64_t us);

    SpeakerWave wave_;
    bool clockSet_ = false;
    std::int64_t clockSetUs_ = 0;
    std::uint64_t samplesSinceSet_ = 0;
    std::int64_t windowStartUs_ = 0;
};

}  // namespace sdlaudio
