// Time as the program sees it: fixed delays, the time of day and the date.
// The clock is real (the machine's local time) or virtual (starts at a given
// local time and moves only through delays, and by 1 ms for every poll that
// finds no input, so a scripted run is exact, fast and always ends).
// Setting the time of day moves only an offset kept here: the machine's clock
// is never touched.
#pragma once

#include <cstdint>

namespace pctime {

struct LocalTime {
    int year = 1994, month = 3, day = 5, hour = 10, minute = 0, second = 0, millisecond = 0;
};

void useRealClock();
void useVirtualClock(const LocalTime& start);
bool isVirtual();
// Milliseconds of program time since the clock was set up.
std::int64_t nowMs();
// Virtual clock only: let time pass.
void advanceMs(std::int64_t ms);
// How often the program has read the time of day so far. A host that lets an
// idle program sleep longer keeps its sleeps short while this moves: the
// program is then timing something by the clock.
std::uint64_t timeOfDayReads();
// A program that polls the time of day until it shows a given reading (a
// countdown's next second, the end of its time) may say which after each
// reading, in hundredths of a second since midnight: an idle sleep of that
// poll then lasts until the time of day reaches it (or input comes), not a
// few ms, and the program reads the times it would have read. The next
// reading of the time of day forgets it.
void awaitTimeOfDay(std::int64_t hundredths);
// Ms until the time of day reaches the reading awaited (0: it has), or -1
// when none is awaited.
std::int64_t msToAwaitedTimeOfDay();

}  // namespace pctime

namespace crt {
void delay(int ms);  // waits, pumping the host
}

namespace dos {
void getTime(int& hours, int& minutes, int& seconds, int& hundredths);
// Sets the time of day of the current date; hours of 24 or more carry into the
// following days (the date moves on), as a clock that ran on would show.
void setTime(int hours, int minutes, int seconds, int hundredths);
// dayOfWeek 0 = Sunday.
void getDate(int& year, int& month, int& day, int& dayOfWeek);
// The same date where nothing may lock or allocate (a signal handler): the
// machine's clock with the local time's offset from UTC as it was at the last
// reading of the time or the date (a change of summer time since then is not
// seen until the next one).
void getDateWithoutLocks(int& year, int& month, int& day, int& dayOfWeek);
}  // namespace dos
