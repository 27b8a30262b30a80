// The rule of one answer, as one table: for a question of T seconds, at each
// moment, whether the answer is taken, what the countdown shows and when it
// next changes, the points of a right answer, and the same for a pupil whose
// countdown runs T × 1.5 or T × 2. The game's clock (hundredths) is held to
// the classroom's (milliseconds) at every row.
#include "list/answer_rule.h"

#include <gtest/gtest.h>

namespace {

using namespace answerrule;

struct ExtraTime {
    int seconds;  // T', the pupil's own countdown
    bool taken;
    int points;
};

struct Row {
    int seconds;  // T
    Ms elapsedMs;
    bool taken;
    int shown;
    Ms nextChangeMs;  // until the countdown shows one less; 0 once it shows 0
    int points;
    ExtraTime half;   // +50%
    ExtraTime whole;  // +100%
};

// clang-format off
constexpr Row Rows[] = {
    // T  elapsed  taken  shown next  points   +50%: T' taken points  +100%: T' taken points
    {10,      0,   true,  10, 1000, 1000,    {15, true, 1000},        {20, true, 1000}},
    {10,    999,   true,  10,    1, 1000,    {15, true, 1000},        {20, true, 1000}},
    {10,   1000,   true,   9, 1000,  900,    {15, true,  933},        {20, true,  950}},
    {10,   2000,   true,   8, 1000,  800,    {15, true,  866},        {20, true,  900}},
    {10,   9999,   true,   1,    1,  100,    {15, true,  400},        {20, true,  550}},
    {10,  10000,   true,   0,    0,    0,    {15, true,  333},        {20, true,  500}},
    {10,  10979,   true,   0,    0,    0,    {15, true,  333},        {20, true,  500}},
    {10,  10980,   false,  0,    0,    0,    {15, true,  333},        {20, true,  500}},
    {10,  15979,   false,  0,    0,    0,    {15, true,    0},        {20, true,  250}},
    {10,  15980,   false,  0,    0,    0,    {15, false,   0},        {20, true,  250}},
    {10,  20979,   false,  0,    0,    0,    {15, false,   0},        {20, true,    0}},
    {10,  20980,   false,  0,    0,    0,    {15, false,   0},        {20, false,   0}},
    // An odd T: its +50% is rounded up to whole seconds.
    { 5,      0,   true,   5, 1000,  500,    { 8, true,  500},        {10, true,  500}},
    { 5,   2500,   true,   3,  500,  300,    { 8, true,  375},        {10, true,  400}},
    { 5,   5979,   true,   0,    0,    0,    { 8, true,  187},        {10, true,  250}},
    { 5,   5980,   false,  0,    0,    0,    { 8, true,  187},        {10, true,  250}},
    // The shortest question.
    { 1,      0,   true,   1, 1000,  100,    { 2, true,  100},        { 2, true,  100}},
    { 1,   1000,   true,   0,    0,    0,    { 2, true,   50},        { 2, true,   50}},
    { 1,   1980,   false,  0,    0,    0,    { 2, true,   50},        { 2, true,   50}},
    // The longest a list may hold.
    {655,     0,   true, 655, 1000, 65500,   {983, true, 65500},      {1310, true, 65500}},
    {655, 655979,  true,   0,    0,    0,    {983, true, 21855},      {1310, true, 32750}},
    {655, 655980,  false,  0,    0,    0,    {983, true, 21855},      {1310, true, 32750}},
};
// clang-format on

TEST(AnswerRule, OneTableForEveryClockAndEveryCountdown) {
    for (const Row& r : Rows) {
        SCOPED_TRACE("T " + std::to_string(r.seconds) + " at " + std::to_string(r.elapsedMs) +
                     " ms");
        EXPECT_EQ(takenMs(r.seconds, r.elapsedMs), r.taken);
        EXPECT_EQ(secondsShownMs(r.seconds, r.elapsedMs), r.shown);
        EXPECT_EQ(msUntilNextSecondShown(r.seconds, r.elapsedMs), r.nextChangeMs);
        EXPECT_EQ(pointsMs(r.seconds, r.elapsedMs), r.points);

        // The game's clock, in hundredths, at the same moment.
        if (r.elapsedMs % 10 == 0) {
            const std::int32_t limit = limitHundredths(r.seconds);
            const auto elapsed = static_cast<std::int32_t>(r.elapsedMs / 10);
            EXPECT_EQ(waitRunsHundredths(limit, elapsed), r.taken);
            EXPECT_EQ(secondsShownHundredths(limit, elapsed), r.shown);
            EXPECT_EQ(100 * secondsShownHundredths(limit, elapsed), r.points);
        }

        for (const auto& [percent, extra] : {std::pair{50, r.half}, std::pair{100, r.whole}}) {
            SCOPED_TRACE("+" + std::to_string(percent) + "%");
            EXPECT_EQ(secondsWithExtraTime(r.seconds, percent), extra.seconds);
            EXPECT_EQ(takenMs(extra.seconds, r.elapsedMs), extra.taken);
            EXPECT_EQ(pointsWithExtraTimeMs(r.seconds, extra.seconds, r.elapsedMs), extra.points);
        }
        // Without extra time the points are the plain ones.
        EXPECT_EQ(pointsWithExtraTimeMs(r.seconds, r.seconds, r.elapsedMs), r.points);
    }
}

// The game's own edges: the wait ends a hundredth before its limit; a clock
// that jumps past the limit (a hot key's menu left open) shows and scores 0.
TEST(AnswerRule, TheGamesLimitAndItsEdges) {
    EXPECT_EQ(limitHundredths(20), 2099);
    EXPECT_EQ(limitHundredths(655), 65599);  // more than 16 bits hold
    EXPECT_TRUE(waitRunsHundredths(2099, 2097));
    EXPECT_FALSE(waitRunsHundredths(2099, 2098));
    EXPECT_EQ(secondsShownHundredths(2099, 0), 20);
    EXPECT_EQ(secondsShownHundredths(2099, 2099), 0);
    EXPECT_EQ(secondsShownHundredths(2099, 2100), 0);
    EXPECT_EQ(secondsShownHundredths(2099, 360000), 0);
}

// Nobody earns more than a question's most, whatever their countdown, and
// at every moment more time never means fewer points.
TEST(AnswerRule, ExtraTimeNeverScoresMoreThanTheQuestionsMost) {
    for (const int seconds : {1, 2, 3, 5, 7, 10, 20, 99}) {
        for (const int percent : {50, 100}) {
            const int own = secondsWithExtraTime(seconds, percent);
            for (Ms elapsed = 0; elapsed <= windowMs(own); elapsed += 250) {
                const int points = pointsWithExtraTimeMs(seconds, own, elapsed);
                ASSERT_LE(points, 100 * seconds) << seconds << " +" << percent << " " << elapsed;
                ASSERT_GE(points, pointsMs(seconds, elapsed))
                    << seconds << " +" << percent << " " << elapsed;
            }
        }
    }
}

}  // namespace
