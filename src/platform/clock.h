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
}  // namespace dos
