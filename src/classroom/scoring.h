// The game's scoring, on the server's clock: the countdown of T seconds shows
// T at once and 0 during its last second; an answer is taken until T seconds
// and 980 ms have passed; a right one earns 100 points for every whole second
// the countdown still shows when it arrives.
#pragma once

#include <cstdint>

namespace classroom {

using TimeMs = std::int64_t;

constexpr TimeMs answerWindowMs(int seconds) {
    return seconds * TimeMs{1000} + 980;
}

constexpr int countdownShows(int seconds, TimeMs elapsedMs) {
    const TimeMs left = seconds - elapsedMs / 1000;
    return left < 0 ? 0 : static_cast<int>(left);
}

constexpr int pointsForRightAnswer(int seconds, TimeMs elapsedMs) {
    return 100 * countdownShows(seconds, elapsedMs);
}

}  // namespace classroom
