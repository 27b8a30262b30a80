#include "platform/clock.h"

#include <chrono>
#include <ctime>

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

// The date and time as a calendar of its own reckons them, for a start and
// the program ms since.
struct Reading {
    int year, month, day, dayOfWeek, hours, minutes, seconds, hundredths;
    bool operator==(const Reading&) const = default;
};
void PrintTo(const Reading& r, std::ostream* os) {
    *os << r.year << '-' << r.month << '-' << r.day << " (" << r.dayOfWeek << ") " << r.hours << ':'
        << r.minutes << ':' << r.seconds << '.' << r.hundredths;
}

Reading reckoned(const pctime::LocalTime& start, std::int64_t programMs) {
    using namespace std::chrono;
    const sys_days startDay =
        year_month_day{year{start.year}, month(static_cast<unsigned>(start.month)),
                       day(static_cast<unsigned>(start.day))};
    const sys_time<milliseconds> at = startDay + hours{start.hour} + minutes{start.minute} +
                                      seconds{start.second} + milliseconds{start.millisecond} +
                                      milliseconds{programMs};
    const sys_days today = floor<days>(at);
    const year_month_day date{today};
    const hh_mm_ss<milliseconds> time{at - today};
    return {int(date.year()),
            static_cast<int>(unsigned(date.month())),
            static_cast<int>(unsigned(date.day())),
            static_cast<int>(weekday{today}.c_encoding()),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count() / 10)};
}

Reading read() {
    Reading r{};
    dos::getDate(r.year, r.month, r.day, r.dayOfWeek);
    dos::getTime(r.hours, r.minutes, r.seconds, r.hundredths);
    return r;
}

// Every 10 ms across the ends of days, months, leap and plain years and
// centuries, read as a game reads it (the time of day again and again, the
// date now and then): what the program reads is what the calendar says.
TEST_F(Clock, TheVirtualCalendarFollowsEveryKindOfDayChange) {
    const pctime::LocalTime starts[] = {
        {1994, 3, 5, 23, 59, 58, 0},      // a plain day
        {1996, 2, 28, 23, 59, 59, 0},     // into a leap day
        {1996, 2, 29, 23, 59, 59, 500},   // out of it
        {1997, 2, 28, 23, 59, 59, 0},     // no leap day
        {1999, 12, 31, 23, 59, 59, 990},  // a new year and century
        {2000, 2, 28, 23, 59, 59, 0},     // a leap day of a century
        {2099, 12, 31, 23, 59, 59, 0},    // beyond the last year the clock is set to
        {1980, 1, 1, 0, 0, 0, 0},         // the first day there is
    };
    for (const pctime::LocalTime& start : starts) {
        SCOPED_TRACE(testing::PrintToString(reckoned(start, 0)));
        pctime::useVirtualClock(start);
        for (std::int64_t ms = 0; ms <= 3000; ms += 10) {
            ASSERT_EQ(read(), reckoned(start, ms)) << "after " << ms << " ms";
            crt::delay(10);
        }
    }
}

// A day of the program's clock is its own: setting the time of day moves it,
// and the date follows the program's clock, not the start's.
TEST_F(Clock, SettingTheTimeCarriesTheDateAlong) {
    const pctime::LocalTime start{2024, 2, 28, 12, 0, 0, 0};
    pctime::useVirtualClock(start);
    EXPECT_EQ(read(), reckoned(start, 0));
    dos::setTime(47, 59, 59, 99);  // a day and a half on: the leap day's last hundredth
    EXPECT_EQ(read(), (Reading{2024, 2, 29, 4, 23, 59, 59, 99}));
    crt::delay(10);
    EXPECT_EQ(read(), (Reading{2024, 3, 1, 5, 0, 0, 0, 0}));
    dos::setTime(0, 0, 0, 0);  // back to the day's own midnight
    EXPECT_EQ(read(), (Reading{2024, 3, 1, 5, 0, 0, 0, 0}));
    crt::delay(3 * 24 * 60 * 60 * 1000 + 10);
    EXPECT_EQ(read(), (Reading{2024, 3, 4, 1, 0, 0, 0, 1}));
}

// The real clock is the machine's local time, read anew for every second.
TEST_F(Clock, TheRealClockIsTheLocalTime) {
    pctime::useRealClock();
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const Reading r = read();
        if (std::time(nullptr) != before) continue;  // a second went by meanwhile
        std::tm tm{};
        localtime_r(&before, &tm);
        EXPECT_EQ(
            (std::vector<int>{r.year, r.month, r.day, r.dayOfWeek, r.hours, r.minutes, r.seconds}),
            (std::vector<int>{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour,
                              tm.tm_min, tm.tm_sec}));
        return;
    }
    FAIL() << "the second never stood still long enough to be read";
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
