// The speaker's stream as an audio device drives it, a device that sleeps
// whenever the stream lets it: every tone is heard whole, as long as it was
// asked for, and LatencyUs after it was asked for, whether the device slept
// for seconds, for a moment while it still had samples to play, or not at all.
#include "hosts/sdl/speaker_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using sdlaudio::SpeakerStream;

constexpr int Rate = 48000;
constexpr std::int16_t Amp = 1000;
constexpr int Buffer = 512;
constexpr std::int64_t BufferUs = std::int64_t{Buffer} * 1'000'000 / Rate;
constexpr std::int64_t SampleUs = 1'000'000 / Rate + 1;

// An audio device as SDL drives one: it asks for a buffer whenever what it
// holds to play falls to aheadUs, plays its buffers one after the other in
// real time, and a request the stream finds idle waits (the thread asleep)
// until the next change.
class Device {
  public:
    explicit Device(std::int64_t aheadUs) : aheadUs_(aheadUs) {}

    // The real clock moves on to untilUs.
    void runTo(std::int64_t untilUs) {
        for (;;) {
            const std::int64_t askUs = std::max(nowUs_, queuedUntilUs_ - aheadUs_);
            if (askUs > untilUs) break;
            nowUs_ = askUs;
            if (stream_.idle()) {
                asleep_ = true;
                break;
            }
            asleep_ = false;
            fillOne();
        }
        nowUs_ = std::max(nowUs_, untilUs);
    }

    // The program sets the speaker at atUs: the device, asleep, wakes.
    void set(std::int64_t atUs, int hz) {
        runTo(atUs);
        sleptBeforeTones_ += asleep_ && hz != 0;
        stream_.change(atUs, hz);
        asleep_ = false;
        runTo(atUs);
    }

    struct Sound {
        std::int64_t startUs;  // when its first sample plays
        std::int64_t lengthUs;
    };
    // Each run of samples that are not silence, as the device played it.
    std::vector<Sound> sounds() const {
        std::vector<Sound> found;
        bool sounding = false;
        for (const Played& p : played_) {
            if (p.sample != 0 && !sounding) found.push_back({p.atUs, 0});
            if (p.sample != 0) found.back().lengthUs = p.atUs + SampleUs - found.back().startUs;
            sounding = p.sample != 0;
        }
        return found;
    }
    int sleptBeforeTones() const { return sleptBeforeTones_; }
    bool asleep() const { return asleep_; }
    std::size_t buffers() const { return buffers_; }

  private:
    struct Played {
        std::int16_t sample;
        std::int64_t atUs;
    };
    void fillOne() {
        std::vector<std::int16_t> samples(Buffer);
        stream_.fill(samples.data(), Buffer, nowUs_);
        const std::int64_t playUs = std::max(nowUs_, queuedUntilUs_);
        for (int i = 0; i < Buffer; ++i)
            played_.push_back({samples[static_cast<std::size_t>(i)],
                               playUs + std::int64_t{i} * 1'000'000 / Rate});
        queuedUntilUs_ = playUs + BufferUs;
        ++buffers_;
    }

    SpeakerStream stream_{Rate, Amp};
    std::int64_t aheadUs_;
    std::int64_t nowUs_ = 0;
    std::int64_t queuedUntilUs_ = 0;
    bool asleep_ = false;
    int sleptBeforeTones_ = 0;
    std::size_t buffers_ = 0;
    std::vector<Played> played_;
};

struct Change {
    std::int64_t atUs;
    int hz;
};

// The sounds the changes ask for: each stretch of a frequency other than 0.
std::vector<Device::Sound> asked(const std::vector<Change>& changes) {
    std::vector<Device::Sound> sounds;
    bool sounding = false;
    for (const Change& c : changes) {
        if (c.hz != 0 && !sounding) sounds.push_back({c.atUs, 0});
        if (c.hz == 0 && sounding) sounds.back().lengthUs = c.atUs - sounds.back().startUs;
        sounding = c.hz != 0;
    }
    return sounds;
}

TEST(SpeakerStream, EveryToneIsHeardWholeAndOnTimeWhereverTheDeviceSlept) {
    struct Case {
        const char* what;
        std::vector<Change> changes;
        int longPauses;  // tones after a second of silence or more: the device asleep
    };
    const std::vector<Case> cases = {
        {"a beep after seconds of silence", {{5'000'000, 1000}, {5'100'000, 0}}, 1},
        {"the menu's click, two beeps apart, and a beep again after a long pause",
         {{1'000'000, 700},
          {1'010'000, 250},
          {1'025'000, 100},
          {1'030'000, 0},
          {1'500'000, 1000},
          {1'600'000, 0},
          {9'000'000, 2900},
          {9'020'000, 0}},
         3},
        // The second tone comes while the device has just gone to sleep with
        // the end of the first still to play (or, ahead less, before it could
        // sleep), the third before it could sleep.
        {"tones a moment apart",
         {{2'000'000, 1000},
          {2'060'000, 0},
          {2'140'000, 125},
          {2'200'000, 0},
          {2'205'000, 200},
          {2'235'000, 0}},
         1},
        // The device has played all it had some 30 ms before the second.
        {"a tone soon after the device ran dry",
         {{2'000'000, 1000}, {2'060'000, 0}, {2'190'000, 1000}, {2'250'000, 0}},
         1},
        // A click asked for and over while the device slept.
        {"a click of 5 ms", {{3'000'000, 100}, {3'005'000, 0}}, 1},
    };
    // Up to what the latency leaves room for: a device holding more than
    // LatencyUs with the buffer it asks for would make a sample before the
    // change that belongs to it.
    for (const std::int64_t aheadUs : {std::int64_t{0}, BufferUs, 2 * BufferUs}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", the device " << aheadUs << " us ahead");
            Device device(aheadUs);
            device.runTo(0);
            EXPECT_TRUE(device.asleep()) << "a speaker silent from the start keeps it asleep";
            for (const Change& change : c.changes) device.set(change.atUs, change.hz);
            device.runTo(c.changes.back().atUs + 10'000'000);
            EXPECT_TRUE(device.asleep());
            EXPECT_GE(device.sleptBeforeTones(), c.longPauses);

            const std::vector<Device::Sound> heard = device.sounds();
            const std::vector<Device::Sound> wanted = asked(c.changes);
            ASSERT_EQ(heard.size(), wanted.size());
            for (std::size_t i = 0; i < heard.size(); ++i) {
                EXPECT_NEAR(heard[i].startUs, wanted[i].startUs + SpeakerStream::LatencyUs,
                            SampleUs)
                    << "sound " << i;
                EXPECT_NEAR(heard[i].lengthUs, wanted[i].lengthUs, SampleUs) << "sound " << i;
            }
        }
    }
}

// A silent speaker asks for nothing: after a tone the device makes only its
// end and a little silence, then sleeps for as long as the silence lasts.
TEST(SpeakerStream, TheDeviceSleepsSoonAfterATonesEnd) {
    Device device(BufferUs);
    device.set(1'000'000, 1000);
    device.set(1'100'000, 0);
    device.runTo(60'000'000);
    const std::int64_t busyUs =
        SpeakerStream::LatencyUs + 100'000 + SpeakerStream::QuietUs + 2 * BufferUs;
    EXPECT_LE(device.buffers(), static_cast<std::size_t>(busyUs / BufferUs + 2));
    EXPECT_TRUE(device.asleep());
}

TEST(SpeakerStream, IdleOnlyOnceTheSilenceMadeIsLongEnoughAndNothingWaits) {
    SpeakerStream stream(Rate, Amp);
    std::vector<std::int16_t> buffer(Buffer);
    EXPECT_TRUE(stream.idle());
    stream.change(0, 1000);
    EXPECT_FALSE(stream.idle()) << "a change waits";
    std::int64_t nowUs = 0;
    auto fillFor = [&](std::int64_t us) {
        for (const std::int64_t end = nowUs + us; nowUs < end; nowUs += BufferUs)
            stream.fill(buffer.data(), Buffer, nowUs);
    };
    fillFor(100'000);
    EXPECT_FALSE(stream.idle()) << "sounding";
    stream.change(nowUs, 0);
    fillFor(SpeakerStream::LatencyUs);
    EXPECT_FALSE(stream.idle()) << "the end is still to be made";
    fillFor(SpeakerStream::QuietUs - 2 * BufferUs);
    EXPECT_FALSE(stream.idle()) << "not silent long enough";
    fillFor(3 * BufferUs);
    EXPECT_TRUE(stream.idle());
}

}  // namespace
