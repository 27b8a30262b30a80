#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/host.h"

namespace pctime {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

struct State {
    bool isVirtual = true;
    LocalTime virtualStart{};
    std::int64_t virtualMs = 0;
    SteadyClock::time_point realStart = SteadyClock::now();
    std::int64_t timeOfDayOffsetMs = 0;  // moved by setTime, never the machine's clock
    // The local time's offset from UTC when the real clock was last read as
    // local time, for a reading where nothing may lock (a signal handler).
    std::int64_t utcOffsetMs = 0;
    std::uint64_t timeOfDayReads = 0;
    std::int64_t awaitedHundredths = -1;  // -1: the program awaits no reading
};
State st;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Local wall-clock time now, in ms since 1970-01-01 local midnight.
std::int64_t localWallMs() {
    if (st.isVirtual) {
        const LocalTime& t = st.virtualStart;
        const std::int64_t startMs = daysFromCivil(t.year, t.month, t.day) * kMsPerDay +
                                     ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 +
                                     t.millisecond;
        return startMs + st.virtualMs;
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&secs, &tm);
    st.utcOffsetMs = static_cast<std::int64_t>(tm.tm_gmtoff) * 1000;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    return daysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) * kMsPerDay +
           ((tm.tm_hour * 60LL + tm.tm_min) * 60 + tm.tm_sec) * 1000 + ms;
}

std::int64_t programWallMs() {
    return localWallMs() + st.timeOfDayOffsetMs;
}

// The same from system calls alone: the machine's UTC time and the offset
// noted at the last reading of the local time.
std::int64_t programWallMsWithoutLocks() {
    if (st.isVirtual) return localWallMs() + st.timeOfDayOffsetMs;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000 + st.utcOffsetMs +
           st.timeOfDayOffsetMs;
}

void dateOfWall(std::int64_t wall, int& year, int& month, int& day, int& dayOfWeek) {
    const std::int64_t days = wall >= 0 ? wall / kMsPerDay : (wall - kMsPerDay + 1) / kMsPerDay;
    civilFromDays(days, year, month, day);
    dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

}  // namespace

void useRealClock() {
    st = State{};
    st.isVirtual = false;
    localWallMs();  // notes the offset from UTC
}

void useVirtualClock(const LocalTime& start) {
    st = State{};
    st.isVirtual = true;
    st.virtualStart = start;
}

bool isVirtual() {
    return st.isVirtual;
}

std::int64_t nowMs() {
    if (st.isVirtual) return st.virtualMs;
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - st.realStart)
        .count();
}

void advanceMs(std::int64_t ms) {
    if (st.isVirtual && ms > 0) st.virtualMs += ms;
}

std::uint64_t timeOfDayReads() {
    return st.timeOfDayReads;
}

void awaitTimeOfDay(std::int64_t hundredths) {
    st.awaitedHundredths = std::max<std::int64_t>(hundredths, 0);
}

std::int64_t msToAwaitedTimeOfDay() {
    if (st.awaitedHundredths < 0) return -1;
    const std::int64_t wall = programWallMs();
    const std::int64_t inDay = ((wall % kMsPerDay) + kMsPerDay) % kMsPerDay;
    return std::max<std::int64_t>(st.awaitedHundredths * 10 - inDay, 0);
}

}  // namespace pctime

namespace crt {

void delay(int ms) {
    if (pctime::isVirtual()) {
        // In steps, so that a host watching the clock sees the time go by.
        int remaining = std::max(ms, 0);
        platform::pump(platform::PumpEvent::Delay);
        while (remaining > 0) {
            const int step = std::min(remaining, 10);
            pctime::advanceMs(step);
            remaining -= step;
            platform::pump(platform::PumpEvent::Delay);
        }
        return;
    }
    const std::int64_t deadline = pctime::nowMs() + std::max(ms, 0);
    for (;;) {
        platform::pump(platform::PumpEvent::Delay);
        const std::int64_t remaining = deadline - pctime::nowMs();
        if (remaining <= 0) break;
        platform::host().waitForInput(static_cast<int>(std::min<std::int64_t>(remaining, 10)));
    }
}

}  // namespace crt

namespace dos {

void getTime(int& hours, int& minutes, int& seconds, int& hundredths) {
    ++pctime::st.timeOfDayReads;
    pctime::st.awaitedHundredths = -1;
    const std::int64_t wall = pctime::programWallMs();
    const std::int64_t inDay = ((wall % pctime::kMsPerDay) + pctime::kMsPerDay) % pctime::kMsPerDay;
    hours = static_cast<int>(inDay / 3600000);
    minutes = static_cast<int>(inDay / 60000 % 60);
    seconds = static_cast<int>(inDay / 1000 % 60);
    hundredths = static_cast<int>(inDay / 10 % 100);
}

void setTime(int hours, int minutes, int seconds, int hundredths) {
    // Only the program's own offset moves: the machine's clock stays as it is.
    const std::int64_t wall = pctime::programWallMs();
    const std::int64_t day =
        wall >= 0 ? wall / pctime::kMsPerDay : (wall - pctime::kMsPerDay + 1) / pctime::kMsPerDay;
    const std::int64_t wanted = day * pctime::kMsPerDay +
                                ((hours * 60LL + minutes) * 60 + seconds) * 1000 + hundredths * 10;
    pctime::st.timeOfDayOffsetMs += wanted - wall;
}

void getDate(int& year, int& month, int& day, int& dayOfWeek) {
    pctime::dateOfWall(pctime::programWallMs(), year, month, day, dayOfWeek);
}

void getDateWithoutLocks(int& year, int& month, int& day, int& dayOfWeek) {
    pctime::dateOfWall(pctime::programWallMsWithoutLocks(), year, month, day, dayOfWeek);
}

}  // namespace dos
