// The mark (voto): 1 for nothing right, 6 exactly at the pass share, 10 for
// all right, in halves, never a 6 below the pass share.
#include <gtest/gtest.h>

#include "classroom/registro/reports.h"
#include "classroom/registro/voto.h"

namespace registro_test {
namespace {

using namespace classroom::registro;

struct MarkCase {
    int right, asked, passPercent;
    int halves;
};

TEST(RegistroMark, FollowsTheRuleAtItsEdges) {
    const MarkCase cases[] = {
        {0, 10, 60, 2},                        // nothing right: 1
        {10, 10, 60, 20},                      // all right: 10
        {6, 10, 60, 12},                       // exactly the pass share: 6
        {59, 100, 60, 11},                     // just below it: 5 and a half, never 6
        {61, 100, 60, 12},                     // just above: still 6
        {5, 10, 60, 10},                       // 1 + 5 * 5/6 = 5.17: 5
        {3, 10, 60, 7},                        // 3.5
        {9, 10, 60, 18},                       // 6 + 4 * 0.3/0.4 = 9
        {7, 10, 60, 14},                       // 7
        {1, 3, 60, 7},                         // 1 + 5 * (1/3)/0.6 = 3.78: 3.5
        {2, 3, 60, 13},                        // 6 + 4 * (0.0667/0.4) = 6.67: 6.5
        {1, 2, 50, 12},                        // the pass share set to 50%: half right is 6
        {3, 4, 50, 16},                        // 8
        {1, 1, 99, 20},    {98, 100, 99, 11},  // a pass share of 99%
        {99, 100, 99, 12}, {0, 1, 1, 2},       // a pass share of 1%
        {1, 100, 1, 12},   {1, 1, 1, 20},
    };
    for (const MarkCase& c : cases) {
        EXPECT_EQ(markHalves(c.right, c.asked, c.passPercent), c.halves)
            << c.right << "/" << c.asked << " at " << c.passPercent << "%";
    }
    static_assert(markHalves(6, 10, DefaultPassPercent) == 12);
}

TEST(RegistroMark, RisesWithEveryRightAnswerAndStaysWithinOneToTen) {
    for (const int pass : {1, 33, 50, 60, 75, 99}) {
        for (const int asked : {1, 2, 3, 7, 10, 30, 180}) {
            int previous = 0;
            for (int right = 0; right <= asked; ++right) {
                const int m = markHalves(right, asked, pass);
                EXPECT_GE(m, previous) << right << "/" << asked << " at " << pass;
                EXPECT_GE(m, 2);
                EXPECT_LE(m, 20);
                EXPECT_EQ(m >= 12, 100 * right >= pass * asked) << right << "/" << asked;
                previous = m;
            }
        }
    }
}

TEST(RegistroMark, IsWrittenTheItalianWay) {
    EXPECT_EQ(markText(12), "6");
    EXPECT_EQ(markText(13), "6,5");
    EXPECT_EQ(markText(2), "1");
    EXPECT_EQ(meanMarkText(12 + 13, 2), "6,25");
    EXPECT_EQ(meanMarkText(12 + 13 + 13, 3), "6,33");
    EXPECT_EQ(meanMarkText(13 + 13 + 14, 3), "6,67");  // rounded half up
    EXPECT_EQ(meanMarkText(20, 1), "10,00");
    EXPECT_EQ(meanMarkText(0, 0), "");
}

TEST(RegistroMark, TrendComparesTheLastMarkWithTheOnesBefore) {
    EXPECT_FALSE(trendOf({}));
    EXPECT_FALSE(trendOf({12}));
    EXPECT_EQ(trendOf({12, 14})->word, "in salita");
    EXPECT_DOUBLE_EQ(trendOf({12, 14})->difference, 1.0);
    EXPECT_EQ(trendOf({14, 12, 12})->word, "in discesa");
    EXPECT_EQ(trendOf({12, 13})->word, "in salita");  // half a mark is a change
    EXPECT_EQ(trendOf({12, 13, 12})->word, "stabile");
}

}  // namespace
}  // namespace registro_test
