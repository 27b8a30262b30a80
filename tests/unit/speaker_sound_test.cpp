// The speaker's audio device as the hosts drive it: what reaches the device
// before it is opened, once it opened, and when it would not open.
#include "hosts/common/speaker_sound.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> heard;  // every frequency handed to the device
bool deviceOpens = true;
int opened = 0;

void hear(int hz) {
    heard.push_back(hz);
}
bool open() {
    ++opened;
    return deviceOpens;
}

class SpeakerSound : public ::testing::Test {
  protected:
    void SetUp() override {
        heard.clear();
        deviceOpens = true;
        opened = 0;
    }
    hosts::SpeakerSound speaker_{hear, open};
};

TEST_F(SpeakerSound, ATonePlayingWhenTheDeviceOpensSoundsAtOnce) {
    speaker_.follow(1000);
    speaker_.follow(1000);  // unchanged: nothing new for the device
    speaker_.startOnce();
    speaker_.startOnce();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(heard, (std::vector<int>{1000, 1000}));
    speaker_.follow(0);
    speaker_.startOnce();
    EXPECT_EQ(heard, (std::vector<int>{1000, 1000, 0}));
}

TEST_F(SpeakerSound, ADeviceThatWouldNotOpenHearsNothingMore) {
    deviceOpens = false;
    speaker_.follow(440);
    speaker_.startOnce();
    speaker_.startOnce();
    speaker_.follow(880);
    speaker_.hush();
    speaker_.unhush();
    speaker_.stop();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(heard, (std::vector<int>{440}));
}

TEST_F(SpeakerSound, HushedItComesBackToTheToneInForceAndStoppedItForgetsIt) {
    speaker_.startOnce();
    speaker_.hush();  // nothing sounding: nothing to silence
    speaker_.follow(2900);
    speaker_.hush();
    speaker_.unhush();
    speaker_.stop();
    speaker_.unhush();  // stopped: the tone is gone
    EXPECT_EQ(heard, (std::vector<int>{2900, 0, 2900, 0}));
    speaker_.follow(2900);  // a new tone after the stop reaches the device
    EXPECT_EQ(heard.back(), 2900);
}

}  // namespace
