#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/host.h"

namespace pctime {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::int64_t MsPerDay = 24LL * 60 * 60 * 1000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
constexpr std::int64_t daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil: 0 becomes day 306 of the year begun in March 1969, hence month
// index 10, which is January, and the year goes up by one to 1970.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Division truncates towards zero, so a negative day is first moved down to land in the era it
    // belongs to.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr std::int64_t wallMsOf(const LocalTime& t, std::int64_t days) {
    return days * MsPerDay + ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

// The calendar of one day of the program's wall clock, worked out when the
// clock first reaches another day: a poll reads the time of day every ms of
// a game, and the date of its ms is that day's as long as it stays in it.
struct CalendarDay {
    bool known = false;
    std::int64_t number = 0;   // days since 1970-01-01
    std::int64_t startMs = 0;  // its midnight, in local wall-clock ms
    int year = 0, month = 0, day = 0, dayOfWeek = 0;
    bool holds(std::int64_t wallMs) const {
        return known && wallMs >= startMs && wallMs - startMs < MsPerDay;
    }
};

// The real clock's local time, worked out once a second of the system's
// clock (a change of time zone or of summer time falls on a whole second).
struct LocalSecond {
    bool known = false;
    std::time_t utcSecond = 0;
    std::int64_t wallMs = 0;  // its start, in local wall-clock ms
    int year = 0, month = 0, day = 0;
    std::int64_t days = 0;  // of that date, since 1970-01-01
};

struct State {
    bool isVirtual = true;
    LocalTime virtualStart{};
    std::int64_t virtualStartWallMs = wallMsOf(
        virtualStart, daysFromCivil(virtualStart.year, virtualStart.month, virtualStart.day));
    std::int64_t virtualMs = 0;
    SteadyClock::time_point realStart = SteadyClock::now();
    std::int64_t timeOfDayOffsetMs = 0;  // moved by setTime, never the machine's clock
    // The local time's offset from UTC when the real clock was last read as
    // local time, for a reading where nothing may lock (a signal handler).
    std::int64_t utcOffsetMs = 0;
    std::uint64_t timeOfDayReads = 0;
    std::int64_t awaitedHundredths = -1;  // -1: the program awaits no reading
    CalendarDay calendar;
    LocalSecond localSecond;
};
State st;

// Local wall-clock time now, in ms since 1970-01-01 local midnight.
std::int64_t localWallMs() {
    if (st.isVirtual) return st.virtualStartWallMs + st.virtualMs;
    const auto now = std::chrono::system_clock::now();
    const std::int64_t unixMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::int64_t ms = ((unixMs % 1000) + 1000) % 1000;
    const std::time_t secs = static_cast<std::time_t>((unixMs - ms) / 1000);
    LocalSecond& local = st.localSecond;
    if (!local.known || local.utcSecond != secs) {
        std::tm tm{};
        localtime_r(&secs, &tm);
        st.utcOffsetMs = static_cast<std::int64_t>(tm.tm_gmtoff) * 1000;
        const int year = tm.tm_year + 1900, month = tm.tm_mon + 1;
        if (!local.known || local.year != year || local.month != month || local.day != tm.tm_mday)
            local.days = daysFromCivil(year, month, tm.tm_mday);
        local = {true, secs, 0, year, month, tm.tm_mday, local.days};
        local.wallMs =
            wallMsOf({year, month, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0}, local.days);
    }
    return local.wallMs + ms;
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

std::int64_t dayNumberOf(std::int64_t wallMs) {
    return wallMs >= 0 ? wallMs / MsPerDay : (wallMs - MsPerDay + 1) / MsPerDay;
}

int dayOfWeekOf(std::int64_t dayNumber) {
    return static_cast<int>(((dayNumber % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

void dateOfWall(std::int64_t wall, int& year, int& month, int& day, int& dayOfWeek) {
    const std::int64_t days = dayNumberOf(wall);
    civilFromDays(days, year, month, day);
    dayOfWeek = dayOfWeekOf(days);
}

// The day of the program's wall clock at wallMs.
const CalendarDay& calendarAt(std::int64_t wallMs) {
    CalendarDay& today = st.calendar;
    if (today.holds(wallMs)) return today;
    today.known = true;
    today.number = dayNumberOf(wallMs);
    today.startMs = today.number * MsPerDay;
    civilFromDays(today.number, today.year, today.month, today.day);
    today.dayOfWeek = dayOfWeekOf(today.number);
    return today;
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
    st.virtualStartWallMs = wallMsOf(start, daysFromCivil(start.year, start.month, start.day));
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
    // Does nothing on the real clock, and a negative step cannot turn virtual time back.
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
    const std::int64_t inDayMs = wall - calendarAt(wall).startMs;
    return std::max<std::int64_t>(st.awaitedHundredths * 10 - inDayMs, 0);
}

}  // namespace pctime

namespace crt {

void delay(int ms) {
    if (pctime::isVirtual()) {
        // In steps, so that a host watching the clock sees the time go by.
        int remaining = std::max(ms, 0);
        // Pumped once before any time passes, so even a delay of 0 reaches the host. A delay of 25
        // goes in steps of 10, 10 and 5, with four pumps in all.
        platform::pump(platform::PumpEvent::Delay);
        while (remaining > 0) {
            const int step = std::min(remaining, 10);
            pctime::advanceMs(step);
            remaining -= step;
            platform::pump(platform::PumpEvent::Delay);
        }
        return;
    }
    // Measured against a fixed deadline, so time spent in the pump counts as part of the delay.
    const std::int64_t deadline = pctime::nowMs() + std::max(ms, 0);
    for (;;) {
        platform::pump(platform::PumpEvent::Delay);
        const std::int64_t remaining = deadline - pctime::nowMs();
        if (remaining <= 0) break;
        // Waits 10 ms at most, so the pump keeps running through a long delay.
        platform::host().waitForInput(static_cast<int>(std::min<std::int64_t>(remaining, 10)));
    }
}

}  // namespace crt

namespace dos {

void getTime(int& hours, int& minutes, int& seconds, int& hundredths) {
    ++pctime::st.timeOfDayReads;
    pctime::st.awaitedHundredths = -1;
    const std::int64_t wall = pctime::programWallMs();
    // Within the day: less than 86,400,000 ms.
    const auto inDayMs = static_cast<std::uint32_t>(wall - pctime::calendarAt(wall).startMs);
    const std::uint32_t centiseconds = inDayMs / 10, inDaySeconds = centiseconds / 100;
    hours = static_cast<int>(inDaySeconds / 3600);
    minutes = static_cast<int>(inDaySeconds / 60 % 60);
    seconds = static_cast<int>(inDaySeconds % 60);
    hundredths = static_cast<int>(centiseconds % 100);
}

void setTime(int hours, int minutes, int seconds, int hundredths) {
    // Only the program's own offset moves: the machine's clock stays as it is.
    const std::int64_t wall = pctime::programWallMs();
    const std::int64_t wanted = pctime::calendarAt(wall).startMs +
                                ((hours * 60LL + minutes) * 60 + seconds) * 1000 + hundredths * 10;
    pctime::st.timeOfDayOffsetMs += wanted - wall;
}

void getDate(int& year, int& month, int& day, int& dayOfWeek) {
    const pctime::CalendarDay& today = pctime::calendarAt(pctime::programWallMs());
    year = today.year;
    month = today.month;
    day = today.day;
    dayOfWeek = today.dayOfWeek;
}

void getDateWithoutLocks(int& year, int& month, int& day, int& dayOfWeek) {
    // Worked out afresh: a signal handler must not touch the calendar kept
    // for the program's own readings.
    pctime::dateOfWall(pctime::programWallMsWithoutLocks(), year, month, day, dayOfWeek);
}

}  // namespace dos
