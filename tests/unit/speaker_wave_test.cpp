#include "hosts/sdl/speaker_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sdlaudio::SpeakerWave;

constexpr int Rate = 48000;
constexpr std::int16_t Amp = 1000;

// Renders ms of sound from time 0 in buffers of `chunk` samples.
std::vector<std::int16_t> play(SpeakerWave& wave, int ms, int chunk) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(Rate / 1000 * ms));
    for (std::size_t at = 0; at < out.size(); at += static_cast<std::size_t>(chunk)) {
        const int n = static_cast<int>(std::min<std::size_t>(chunk, out.size() - at));
        wave.render(out.data() + at, n, static_cast<std::int64_t>(at) * 1'000'000 / Rate);
    }
    return out;
}

TEST(SpeakerWave, ClickLastsItsOwnLengthWhateverTheBufferSize) {
    // The menu's click: 700 Hz for 10 ms, 250 Hz for 15 ms, 100 Hz for 5 ms, silence.
    for (int chunk : {64, 512, 4096}) {
        SpeakerWave wave(Rate, Amp);
        wave.change(2'000, 700);
        wave.change(12'000, 250);
        wave.change(27'000, 100);
        wave.change(32'000, 0);
        const auto samples = play(wave, 50, chunk);
        int first = -1, last = -1;
        for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
            ASSERT_TRUE(samples[i] == 0 || samples[i] == Amp || samples[i] == -Amp);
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
    SpeakerWave wave(Rate, Amp);
    wave.change(0, 30000);  // above half the sample rate
    for (std::int16_t s : play(wave, 5, 512)) EXPECT_EQ(s, 0);
    SpeakerWave quiet(Rate, Amp);
    for (std::int16_t s : play(quiet, 5, 512)) EXPECT_EQ(s, 0);
}

}  // namespace

namespace {

TEST(SpeakerWave, TheToneIsWhatThePcTimerMakesOfTheFrequency) {
    struct Case {
        int hz;
        int divisor;
        double timerHz;
    };
    const std::vector<Case> cases = {
        {1000, 1193, 1000.152}, {100, 11931, 100.007},  {440, 2711, 440.126},
        {2900, 411, 2903.119},  {20000, 59, 20223.424}, {19, 62799, 19.000},
        {18, 65536, 18.206},    {1, 65536, 18.206},     {2'000'000, 1, 1'193'182.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdlaudio::timerDivisor(c.hz), c.divisor) << c.hz;
        EXPECT_NEAR(sdlaudio::timerHz(c.hz), c.timerHz, 0.001) << c.hz;
    }
}

TEST(SpeakerWave, OneSecondOfAToneHoldsTheTimersCycles) {
    for (int hz : {1000, 2900, 100}) {
        SpeakerWave wave(Rate, Amp);
        wave.change(0, hz);
        const auto samples = play(wave, 1000, 512);
        int cycles = 0;  // rising edges: one a cycle
        for (std::size_t i = 1; i < samples.size(); ++i)
            cycles += samples[i - 1] < 0 && samples[i] > 0;
        EXPECT_NEAR(cycles, sdlaudio::timerHz(hz), 1.0) << hz;
    }
}

TEST(SpeakerWave, AOneMsToneAndAOneMsSweepAreHeard) {
    // A 1-ms click of 1000 Hz: one whole cycle.
    SpeakerWave click(Rate, Amp);
    click.change(1'000, 1000);
    click.change(2'000, 0);
    const auto clickSamples = play(click, 5, 512);
    int sounding = 0;
    for (std::int16_t s : clickSamples) sounding += s != 0;
    EXPECT_NEAR(sounding, 48, 1);
    // A sweep of 2,900 steps of 1 ms each, 100 Hz up to 2999 Hz: never silent
    // and rising in pitch.
    SpeakerWave sweep(Rate, Amp);
    for (int step = 0; step < 2900; ++step) sweep.change(step * 1'000, 100 + step);
    sweep.change(2'900'000, 0);
    const auto samples = play(sweep, 2900, 512);
    int zeros = 0, firstSecondEdges = 0, lastSecondEdges = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        zeros += samples[i] == 0;
        const bool edge = samples[i] != samples[i - 1];
        if (i < 48'000) firstSecondEdges += edge;
        if (i >= samples.size() - 48'000) lastSecondEdges += edge;
    }
    EXPECT_EQ(zeros, 0);
    EXPECT_GT(lastSecondEdges, 4 * firstSecondEdges);
}

}  // namespace
