// The register's reports, as JSON for the teacher's "Registro" page: pure
// reads of the store, texts in UTF-8, marks both as numbers (6.5) and as the
// register writes them ("6,5"). A mark's pass share is the game's own.
//
//   classesReport    the classes, with how many pupils and games, and the
//                    games of no class
//   classReport      a class (none: the games of no class): its pupils, its
//                    games (date, list, who played, with points and mark),
//                    the lists it played
//   pupilReport      a pupil: every game with points, right answers, mark,
//                    the mean mark and the trend
//   questionsReport  the questions of one list in a class's games: how often
//                    each was asked, how many got it right each time, the
//                    wrong answer chosen most; the least known first
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "classroom/registro/registro.h"

namespace classroom::registro {

nlohmann::json classesReport(Registro& registro);
// Null when there is no such class.
nlohmann::json classReport(Registro& registro, std::optional<Id> classId);
nlohmann::json pupilReport(Registro& registro, Id pupilId);
nlohmann::json questionsReport(Registro& registro, std::optional<Id> classId,
                               const std::string& listName);

// A pupil's trend: the last mark against the mean of the ones before it, in
// halves of a mark; "stabile" within half a mark, "in salita", "in discesa".
struct Trend {
    double difference = 0;
    std::string word;
};
std::optional<Trend> trendOf(const std::vector<int>& marksInHalves);

}  // namespace classroom::registro
