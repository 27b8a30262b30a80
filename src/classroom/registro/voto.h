// The mark (voto) of a game, from the share of right answers: 1 for none,
// 6 (the pass mark) exactly at the share the teacher sets, 10 for all;
// straight lines in between, rounded down to the half mark, so that a share
// below the pass share never shows a 6.
#pragma once

#include <string>

namespace classroom::registro {

inline constexpr int DefaultPassPercent = 60;
inline constexpr int MinPassPercent = 1;
inline constexpr int MaxPassPercent = 99;

// The mark in halves (2 for a 1, 13 for a 6 and a half, 20 for a 10) for
// right answers out of asked (0 <= right <= asked, asked > 0), with the pass
// mark at passPercent % (1..99). Whole numbers throughout: no rounding of a
// share can move a mark across the pass line.
constexpr int markHalves(int right, int asked, int passPercent) {
    const long long r = right, n = asked, p = passPercent;
    if (100 * r < p * n) return static_cast<int>(2 + (1000 * r) / (n * p));
    return static_cast<int>(12 + (8 * (100 * r - p * n)) / (n * (100 - p)));
}

// "6", "6,5": the Italian way, as a register and a spreadsheet set to Italian
// read it.
std::string markText(int halves);
// A mean of marks given in halves, to two decimals with a comma ("7,25");
// empty for no marks.
std::string meanMarkText(long long sumHalves, int count);

}  // namespace classroom::registro
