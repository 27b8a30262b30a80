#include "hosts/sdl/speaker_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sdlaudio::SpeakerWave;

constexpr int kRate = 48000;
constexpr std::int16_t kAmp = 1000;

// Renders ms of sound from time 0 in buffers of `chunk` samples.
std::vector<std::int16_t> play(SpeakerWave& wave, int ms, int chunk) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(kRate / 1000 * ms));
    for (std::size_t at = 0; at < out.size(); at += static_cast<std::size_t>(chunk)) {
        const int n = static_cast<int>(std::min<std::size_t>(chunk, out.size() - at));
        wave.render(out.data() + at, n, static_cast<std::int64_t>(at) * 1'000'000 / kRate);
    }
    return out;
}

TEST(SpeakerWave, ClickLastsItsOwnLengthWhateverTheBufferSize) {
    // The menu's click: 700 Hz for 10 ms, 250 Hz for 15 ms, 100 Hz for 5 ms, silence.
    for (int chunk : {64, 512, 4096}) {
        SpeakerWave wave(kRate, kAmp);
        wave.change(2'000, 700);
        wave.change(12'000, 250);
        wave.change(27'000, 100);
        wave.change(32'000, 0);
        const auto samples = play(wave, 50, chunk);
        int first = -1, last = -1;
        for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
            ASSERT_TRUE(samples[i] == 0 || samples[i] == kAmp || samples[i] == -kAmp);
            if (samples[i] != 0) {
                if (first < 0) first = i;
                last = i;
            }
        }
        EXPECT_NEAR(first, 96, 1) << chunk;  // 2 ms at 48 kHz, give or take a sample
        EXPECT_NEAR(last, 32 * 48 - 1, 1) << chunk;
        // 700 Hz: the wave turns over every 48000 / 1400 ≈ 34 samples.
        int flips = 0;
        for (int i = 97; i < 12 * 48; ++i) flips += samples[i] != samples[i - 1];
        EXPECT_NEAR(flips, 14, 1) << chunk;  // 10 ms of 700 Hz: 7 periods, 14 edges
    }
}

TEST(SpeakerWave, SilenceAndUnplayableFrequenciesGiveZeros) {
    SpeakerWave wave(kRate, kAmp);
    wave.change(0, 30000);  // above half the sample rate
    for (std::int16_t s : play(wave, 5, 512)) EXPECT_EQ(s, 0);
    SpeakerWave quiet(kRate, kAmp);
    for (std::int16_t s : play(quiet, 5, 512)) EXPECT_EQ(s, 0);
}

}  // namespace
