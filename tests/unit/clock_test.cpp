/*
 * Checks the program's clock on virtual time, which a delay moves by its full length and an empty
 * keyboard poll by one millisecond. The time of day and the date follow that count through an
 * offset; setting the time changes the offset and leaves the count alone. The last test checks the
 * random numbers for range, evenness and repetition from a seed.
 */
#include "platform/clock.h"

#include "platform/host_input.h"
#include "platform/random.h"
#include "test_support.h"

using Clock = FreshPc;

TEST_F(Clock, VirtualTimeOfDayAndDate) {
    pctime::useVirtualClock({1994, 3, 5, 23, 59, 59});
    int h, m, s, hs, y, mo, d, dow;
    dos::getTime(h, m, s, hs);
    EXPECT_EQ((std::vector<int>{h, m, s, hs}), (std::vector<int>{23, 59, 59, 0}));
    dos::getDate(y, mo, d, dow);
    EXPECT_EQ((std::vector<int>{y, mo, d, dow}), (std::vector<int>{1994, 3, 5, 6}));  // a Saturday
    // 23:59:59.00 plus 1250 ms is 00:00:00.25, so the hundredths read 25 and the date moves on
    // too.
    crt::delay(1250);
    dos::getTime(h, m, s, hs);
    EXPECT_EQ((std::vector<int>{h, m, s, hs}), (std::vector<int>{0, 0, 0, 25}));
    dos::getDate(y, mo, d, dow);
    EXPECT_EQ((std::vector<int>{y, mo, d, dow}), (std::vector<int>{1994, 3, 6, 0}));  // Sunday
}

TEST_F(Clock, SettingTheTimeMovesOnlyTheProgramsOffset) {
    pctime::useVirtualClock({2026, 12, 22, 10, 0, 0});
    dos::setTime(0, 0, 0, 0);
    crt::delay(3500);
    int h, m, s, hs;
    dos::getTime(h, m, s, hs);
    EXPECT_EQ((std::vector<int>{h, m, s, hs}), (std::vector<int>{0, 0, 3, 50}));
    dos::setTime(10, 0, 3, 50);
    dos::getTime(h, m, s, hs);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(pctime::nowMs(), 3500);  // program time never jumps
}

TEST_F(Clock, HoursBeyondTheDayCarryIntoTheNextDate) {
    pctime::useVirtualClock({1994, 3, 5, 23, 59, 58});
    // Hour 24 becomes hour 0 of the following day, so 5 March turns into 6 March.
    dos::setTime(24, 0, 2, 25);
    int h, m, s, hs, year, month, day, weekday;
    dos::getTime(h, m, s, hs);
    EXPECT_EQ((std::vector<int>{h, m, s, hs}), (std::vector<int>{0, 0, 2, 25}));
    dos::getDate(year, month, day, weekday);
    EXPECT_EQ((std::vector<int>{year, month, day}), (std::vector<int>{1994, 3, 6}));
}

TEST_F(Clock, EmptyPollsMoveVirtualTimeByOneMs) {
    for (int i = 0; i < 5; ++i) crt::keyPressed();
    EXPECT_EQ(pctime::nowMs(), 5);
    // With a key waiting the poll is not empty and costs no time.
    hostinput::typeAhead('a');
    crt::keyPressed();
    EXPECT_EQ(pctime::nowMs(), 5);
}

TEST(Random, UniformAndRepeatable) {
    rng::setSeed(1234);
    std::vector<int> counts(8);
    for (int i = 0; i < 8000; ++i) {
        const int v = rng::random(8);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 8);
        ++counts[v];
    }
    // 8000 draws over 8 values make about 1000 each.
    for (const int c : counts) EXPECT_NEAR(c, 1000, 150);
    rng::setSeed(99);
    const int a = rng::random(1000);
    rng::setSeed(99);
    EXPECT_EQ(rng::random(1000), a);
    EXPECT_EQ(rng::random(0), 0);
}
