#include "hosts/sdl/sdl_audio.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "hosts/sdl/quiet_stderr.h"
#include "hosts/sdl/speaker_stream.h"
#include "hosts/sdl/stop_signals.h"

namespace sdlaudio {
namespace {

using sdlhost::QuietStderr;
using sdlhost::SignalsBlockedForThreads;

constexpr std::int16_t Amplitude = 6000;
constexpr int WantedRate = 48000;
constexpr int BufferSamples = 512;

// The device's thread and the program's share the stream under `lock`. SDL's
// own lock of the device is not used: the device's thread holds it while it
// sleeps in the callback.
struct Audio {
    SDL_AudioDeviceID device = 0;
    std::mutex lock;
    std::condition_variable changed;  // a change of the speaker, or the device closing
    std::unique_ptr<SpeakerStream> stream;
    bool closing = false;
};
// Never destroyed: when the process ends without stopSpeakerAudio() (Xlib
// ends it when the display goes) SDL's audio thread still sleeps on it, and
// a condition variable destroyed under a waiter would hold up the end.
Audio& audio = *new Audio;

std::int64_t nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// SDL's audio thread asks for each buffer here. While the speaker is silent
// it sleeps here until the next tone (a paused SDL device would still wake
// for every buffer, to fill it with silence).
void fill(void*, Uint8* bytes, int length) {
    std::unique_lock held(audio.lock);
    audio.changed.wait(held, [] { return audio.closing || !audio.stream->idle(); });
    audio.stream->fill(reinterpret_cast<std::int16_t*>(bytes),
                       length / static_cast<int>(sizeof(std::int16_t)), nowUs());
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
    want.freq = WantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = BufferSamples;
    want.callback = fill;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        const std::lock_guard held(audio.lock);
        audio.stream = std::make_unique<SpeakerStream>(have.freq, Amplitude);
        audio.closing = false;
    }
    audio.device = device;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void setSpeakerHz(int hz) {
    if (audio.device == 0) return;
    {
        const std::lock_guard held(audio.lock);
        audio.stream->change(nowUs(), hz);
    }
    audio.changed.notify_one();
}

void stopSpeakerAudio() {
    if (audio.device == 0) return;
    // The device's thread is let out of its sleep, or SDL would wait for it
    // for ever.
    {
        const std::lock_guard held(audio.lock);
        audio.closing = true;
    }
    audio.changed.notify_one();
    SDL_CloseAudioDevice(audio.device);
    audio.device = 0;
    {
        const std::lock_guard held(audio.lock);
        audio.stream.reset();
        audio.closing = false;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace sdlaudio
