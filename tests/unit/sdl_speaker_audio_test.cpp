// The speaker through SDL's own audio, with SDL's disk driver writing the
// samples to a file: what a listener would hear, measured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/speaker_wave.h"

namespace {

// Plays a beep in real time through sdlaudio into a scratch file, then measures the pitch of what
// was written. SDL's environment variables are set before the audio starts, and the audio is
// stopped before the file is read. The bytes become 16-bit samples, and the longest even run of
// cycles among them gives the frequency. Durations are sample counts divided by this rate, so it
// has to match the rate of the file.
constexpr int kRate = 48000;

// Joins the bytes low one first, whatever the machine's own order: 0x18, 0xFC make 0xFC18, which
// is -1000. An odd last byte is dropped, and a file that can't be opened gives no samples.
std::vector<std::int16_t> readSamples(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return samples;
}

// The fundamental of the longest stretch of steady cycles: rising edges whose
// spacing stays within one sample of the stretch's first one.
struct Measured {
    double hz = 0;
    double seconds = 0;
};
// Counts whole cycles between the first and last rise of a stretch: rises at 100, 148, 196 and 244
// are 3 cycles in 144 samples, so 3 * 48000 / 144 = 1000 Hz. With fewer than two rises both
// results stay 0.
Measured fundamental(const std::vector<std::int16_t>& samples) {
    std::vector<std::size_t> rises;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] <= 0 && samples[i] > 0) rises.push_back(i);
    }
    Measured best;
    std::size_t start = 0;
    for (std::size_t i = 2; i <= rises.size(); ++i) {
        // The end of the list is tested first, so rises[i] is never read past it, and the last
        // stretch is closed like the others.
        const bool breaks = i == rises.size() ||
                            std::llabs(static_cast<long long>(rises[i] - rises[i - 1]) -
                                       static_cast<long long>(rises[start + 1] - rises[start])) > 1;
        if (!breaks) continue;
        const double span = static_cast<double>(rises[i - 1] - rises[start]);
        if (span / kRate > best.seconds && i - 1 > start) {
            best.seconds = span / kRate;
            best.hz = static_cast<double>(i - 1 - start) * kRate / span;
        }
        // The spacing that broke this stretch becomes the first spacing of the next.
        start = i - 1;
    }
    return best;
}

TEST(SdlSpeakerAudio, ABeepOf1000HzSoundsAt1000Hz) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("zamo-disk-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "speaker.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ASSERT_TRUE(sdlaudio::startSpeakerAudio());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sdlaudio::setSpeakerHz(1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sdlaudio::setSpeakerHz(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sdlaudio::stopSpeakerAudio();
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");

    const std::vector<std::int16_t> samples = readSamples(file);
    std::filesystem::remove_all(dir);
    // Half a second out of the 0.7 slept; it also makes sure that front() and back() below have a
    // sample to return.
    ASSERT_GT(samples.size(), static_cast<std::size_t>(kRate / 2));
    const Measured m = fundamental(samples);
    EXPECT_GT(m.seconds, 0.2);
    EXPECT_NEAR(m.hz, sdlaudio::timerHz(1000), 0.5);
    // Before the beep and after it: silence.
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
}

}  // namespace
