// The game's results as a CSV file for a spreadsheet: a header, then one row
// a pupil in the order of the ranking (place, name, points, right answers,
// total answer time, then each question's answer and its time), then the
// pupils the teacher took out, their place "tolto", with what they answered.
// UTF-8, rows ending in CR LF, every text quoted where it must be, and none
// that a spreadsheet would take for a formula.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace classroom {

class Game;

inline constexpr const char* RemovedPlace = "tolto";

std::string resultsCsv(const Game& game);

// The file beside the list, named after it and the game's start:
// VERIFICA.ZMO started on 22 December 2026 at 10:30 gives
// VERIFICA-2026-12-22-1030.csv; a later one of the same minute ends in -2,
// -3 and so on (attempt 1 has no ending).
std::string resultsPath(std::string_view listPath, const std::tm& startLocal, int attempt);

}  // namespace classroom
