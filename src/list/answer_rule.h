// The rule of one answer, for the game and for the classroom alike: a
// question's countdown of T seconds shows T at once, one less at every whole
// second, and 0 during its last second; an answer is taken until T seconds
// and 98 hundredths (980 ms) have passed; a right one earns 100 points for
// every whole second the countdown still shows.
//
// The game counts in hundredths of a second (the PC's clock) and keeps its
// score in units of 100 points, one a second shown; the classroom counts in
// milliseconds and in points. Both are the same rule at every instant (the
// table test holds them to it).
//
// A pupil with extra time has a countdown of their own, T' = T × 1.5 or T × 2
// (whole seconds, rounded up), with its own window, and a right answer earns
// 100 × the seconds their countdown shows × T / T', rounded down: the same
// share of one's own window scores the same.
#pragma once

#include <cstdint>

namespace answerrule {

// --- Hundredths of a second: the game's clock.

// The limit of one answer: T's whole seconds and 99 hundredths (held in 32
// bits: the list's largest time and 99 do not fit its 16).
constexpr std::int32_t limitHundredths(std::int32_t seconds) {
    return seconds * 100 + 99;
}

// Whether the wait for an answer still runs elapsed hundredths into it: it
// ends a hundredth before the limit.
constexpr bool waitRunsHundredths(std::int32_t limit, std::int32_t elapsed) {
    return elapsed < limit - 1;
}

// The whole seconds the countdown shows elapsed hundredths into the wait, 0
// past the limit; also a right answer's score then, in units of 100 points.
constexpr std::int32_t secondsShownHundredths(std::int32_t limit, std::int32_t elapsed) {
    return elapsed > limit ? 0 : (limit - elapsed) / 100;
}

// --- Milliseconds: the classroom's clock.

using Ms = std::int64_t;

// How long an answer is taken from the moment the question is asked.
constexpr Ms windowMs(int seconds) {
    return seconds * Ms{1000} + 980;
}

constexpr bool takenMs(int seconds, Ms elapsedMs) {
    return elapsedMs < windowMs(seconds);
}

constexpr int secondsShownMs(int seconds, Ms elapsedMs) {
    const Ms left = seconds - elapsedMs / 1000;
    return left < 0 ? 0 : static_cast<int>(left);
}

// How long until the countdown shows one less; 0 once it shows 0.
constexpr Ms msUntilNextSecondShown(int seconds, Ms elapsedMs) {
    return secondsShownMs(seconds, elapsedMs) == 0 ? 0 : 1000 - elapsedMs % 1000;
}

constexpr int pointsMs(int seconds, Ms elapsedMs) {
    return 100 * secondsShownMs(seconds, elapsedMs);
}

// --- Extra time, on the classroom's clock.

// A countdown of T seconds and extraPercent more (50 or 100), in whole
// seconds, rounded up so that nobody has less than their share.
constexpr int secondsWithExtraTime(int seconds, int extraPercent) {
    return (seconds * (100 + extraPercent) + 99) / 100;
}

// The points of a right answer elapsedMs into a countdown of ownSeconds
// (T' = secondsWithExtraTime(T, ...)) for a question of T seconds.
constexpr int pointsWithExtraTimeMs(int seconds, int ownSeconds, Ms elapsedMs) {
    return static_cast<int>(Ms{100} * secondsShownMs(ownSeconds, elapsedMs) * seconds / ownSeconds);
}

}  // namespace answerrule
