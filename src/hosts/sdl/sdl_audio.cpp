#include "hosts/sdl/sdl_audio.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "hosts/sdl/quiet_stderr.h"
#include "hosts/sdl/speaker_wave.h"
#include "hosts/sdl/stop_signals.h"

namespace sdlaudio {
namespace {

using sdlhost::QuietStderr;
using sdlhost::SignalsBlockedForThreads;

// Tones are played this long after they happen, so that every change is known
// before its samples are made (more than one audio buffer).
constexpr std::int64_t kLatencyUs = 40'000;
// When the audio clock has drifted this far from the real one, it is set again.
constexpr std::int64_t kResyncUs = 80'000;
constexpr std::int16_t kAmplitude = 6000;
constexpr int kWantedRate = 48000;
constexpr int kBufferSamples = 512;

struct Audio {
    SDL_AudioDeviceID device = 0;
    std::unique_ptr<SpeakerWave> wave;
    bool clockSet = false;
    std::int64_t windowStartUs = 0;  // time of the next sample to make
    std::uint64_t samplesSinceSet = 0;
    std::int64_t clockSetUs = 0;
};
Audio audio;

std::int64_t nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void fill(void*, Uint8* stream, int length) {
    const int count = length / static_cast<int>(sizeof(std::int16_t));
    const std::int64_t wanted = nowUs() - kLatencyUs;
    if (!audio.clockSet || audio.windowStartUs - wanted > kResyncUs ||
        wanted - audio.windowStartUs > kResyncUs) {
        audio.clockSet = true;
        audio.clockSetUs = wanted;
        audio.samplesSinceSet = 0;
        audio.windowStartUs = wanted;
    }
    audio.wave->render(reinterpret_cast<std::int16_t*>(stream), count, audio.windowStartUs);
    audio.samplesSinceSet += static_cast<std::uint64_t>(count);
    audio.windowStartUs =
        audio.clockSetUs +
        static_cast<std::int64_t>(audio.samplesSinceSet * 1'000'000 /
                                  static_cast<std::uint64_t>(audio.wave->sampleRate()));
}

}  // namespace

bool startSpeakerAudio() {
    if (audio.device != 0) return true;
    // The audio thread takes no signals: they all go to the program's thread,
    // whose handlers put the terminal or the desktop back.
    SignalsBlockedForThreads blocked;
    // The audio libraries may complain on stderr about missing devices; a
    // missing device only means silence, so they are not heard.
    QuietStderr quiet;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "ZAMO");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = fill;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audio.wave = std::make_unique<SpeakerWave>(have.freq, kAmplitude);
    audio.clockSet = false;
    audio.device = device;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void setSpeakerHz(int hz) {
    if (audio.device == 0) return;
    SDL_LockAudioDevice(audio.device);
    audio.wave->change(nowUs(), hz);
    SDL_UnlockAudioDevice(audio.device);
}

void stopSpeakerAudio() {
    if (audio.device == 0) return;
    SDL_CloseAudioDevice(audio.device);
    audio.device = 0;
    audio.wave.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace sdlaudio
