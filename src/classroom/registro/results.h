// The register's results as the reports and the export read them: the games
// of a class, and who scored what in each. A pupil's game counts (for points
// and a mark) unless the teacher took them out of it; the mark is over every
// question the game asked, one not answered counting as wrong.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "classroom/registro/registro.h"

namespace classroom::registro {

struct GameRow {
    Id id = 0;
    std::optional<Id> classId;
    std::string listFile, listName, startedAt, endedAt;  // UTF-8; endedAt empty while it runs
    int passPercent = 60;
    int asked = 0;  // questions asked
};

struct PlayerResult {
    Id gameId = 0;
    Id pupilId = 0;
    std::string name;  // UTF-8
    int points = 0;
    int right = 0;
    int asked = 0;
    bool removed = false;
    int passPercent = 60;
    // The mark in halves (voto.h); none when taken out or nothing was asked.
    std::optional<int> markHalves() const;
};

// The games of a class (none: the games of no class), oldest first.
std::vector<GameRow> gamesOf(Registro& registro, std::optional<Id> classId);
std::optional<GameRow> gameOf(Registro& registro, Id gameId);
// Who played the game, in the order of the ranking (points, then names).
std::vector<PlayerResult> resultsOfGame(Registro& registro, Id gameId);
// Every game the pupil played, oldest first.
std::vector<PlayerResult> resultsOfPupil(Registro& registro, Id pupilId);

}  // namespace classroom::registro
