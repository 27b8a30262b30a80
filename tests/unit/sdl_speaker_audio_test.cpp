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

constexpr int Rate = 48000;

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
Measured fundamental(const std::vector<std::int16_t>& samples) {
    std::vector<std::size_t> rises;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] <= 0 && samples[i] > 0) rises.push_back(i);
    }
    Measured best;
    std::size_t start = 0;
    for (std::size_t i = 2; i <= rises.size(); ++i) {
        const bool breaks = i == rises.size() ||
                            std::llabs(static_cast<long long>(rises[i] - rises[i - 1]) -
                                       static_cast<long long>(rises[start + 1] - rises[start])) > 1;
        if (!breaks) continue;
        const double span = static_cast<double>(rises[i - 1] - rises[start]);
        if (span / Rate > best.seconds && i - 1 > start) {
            best.seconds = span / Rate;
            best.hz = static_cast<double>(i - 1 - start) * Rate / span;
        }
        start = i - 1;
    }
    return best;
}

// SDL's disk driver records the device's samples into a file of its own.
class DiskAudio {
  public:
    DiskAudio()
        : dir_(std::filesystem::temp_directory_path() /
               ("zamo-disk-audio-" + std::to_string(::getpid()))),
          file_(dir_ / "speaker.raw") {
        std::filesystem::create_directories(dir_);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~DiskAudio() {
        sdlaudio::stopSpeakerAudio();
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(dir_);
    }
    std::uintmax_t bytes() const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file_, error);
        return error ? 0 : size;
    }
    // Waits until the recording has not grown for 300 ms (at most 5 s): the
    // device's thread has stopped asking for samples. False if it never stops.
    bool waitUntilStill() const {
        using std::chrono::milliseconds;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::uintmax_t size = bytes();
        auto stillSince = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(milliseconds(20));
            if (bytes() != size) {
                size = bytes();
                stillSince = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - stillSince >= milliseconds(300)) {
                return true;
            }
        }
        return false;
    }
    // Once the device is closed: every sample it was given.
    std::vector<std::int16_t> samples() const { return readSamples(file_); }

  private:
    std::filesystem::path dir_;
    std::filesystem::path file_;
};

TEST(SdlSpeakerAudio, ABeepOf1000HzSoundsAt1000Hz) {
    DiskAudio disk;
    ASSERT_TRUE(sdlaudio::startSpeakerAudio());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sdlaudio::setSpeakerHz(1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sdlaudio::setSpeakerHz(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sdlaudio::stopSpeakerAudio();

    const std::vector<std::int16_t> samples = disk.samples();
    // The device sleeps through the silences: the beep and a little around it.
    ASSERT_GT(samples.size(), static_cast<std::size_t>(Rate * 4 / 10));
    const Measured m = fundamental(samples);
    EXPECT_GT(m.seconds, 0.2);
    EXPECT_NEAR(m.hz, sdlaudio::timerHz(1000), 0.5);
    // Before the beep and after it: silence.
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
}

// The lengths of the runs of samples that are not silence.
std::vector<std::size_t> soundLengths(const std::vector<std::int16_t>& samples) {
    std::vector<std::size_t> lengths;
    bool sounding = false;
    for (const std::int16_t s : samples) {
        if (s != 0 && !sounding) lengths.push_back(0);
        if (s != 0) ++lengths.back();
        sounding = s != 0;
    }
    return lengths;
}

// While the speaker is silent the device's thread asks for nothing (the
// recording stops growing), and each tone wakes it: heard whole, as long as
// the program held it.
TEST(SdlSpeakerAudio, TheDeviceSleepsThroughSilenceAndEachToneIsHeardWhole) {
    using Clock = std::chrono::steady_clock;
    DiskAudio disk;
    ASSERT_TRUE(sdlaudio::startSpeakerAudio());
    std::vector<double> heldMsAtLeast, heldMsAtMost;
    for (int beep = 0; beep < 2; ++beep) {
        ASSERT_TRUE(disk.waitUntilStill()) << "the device never slept";
        const std::uintmax_t still = disk.bytes();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(disk.bytes(), still) << "the device woke while the speaker was silent";

        const auto beforeOn = Clock::now();
        sdlaudio::setSpeakerHz(1000);
        const auto afterOn = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const auto beforeOff = Clock::now();
        sdlaudio::setSpeakerHz(0);
        const auto afterOff = Clock::now();
        heldMsAtLeast.push_back(
            std::chrono::duration<double, std::milli>(beforeOff - afterOn).count());
        heldMsAtMost.push_back(
            std::chrono::duration<double, std::milli>(afterOff - beforeOn).count());
    }
    ASSERT_TRUE(disk.waitUntilStill()) << "the device never slept after the last tone";
    sdlaudio::stopSpeakerAudio();

    const std::vector<std::int16_t> samples = disk.samples();
    const std::vector<std::size_t> lengths = soundLengths(samples);
    ASSERT_EQ(lengths.size(), 2u);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const double ms = static_cast<double>(lengths[i]) * 1000.0 / Rate;
        EXPECT_GE(ms, heldMsAtLeast[i] - 0.1) << "tone " << i << " was cut";
        EXPECT_LE(ms, heldMsAtMost[i] + 0.1) << "tone " << i;
    }
    EXPECT_NEAR(fundamental(samples).hz, sdlaudio::timerHz(1000), 0.5);
}

}  // namespace
