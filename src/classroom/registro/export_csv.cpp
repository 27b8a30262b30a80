/*
 * Builds the class's table in two passes. The first walks the games, adds two heading cells for
 * each and files the results by pupil and game; the second walks the pupils and looks the games up
 * in the same order, so the cells fall under their headings. A game without a mark leaves two
 * empty cells and does not count in the mean.
 */
#include "classroom/registro/export_csv.h"

#include <map>

#include "classroom/registro/results.h"
#include "classroom/registro/voto.h"
#include "classroom/spreadsheet_csv.h"
#include "platform/cp437.h"

namespace classroom::registro {

std::string classMarksCsv(Registro& registro, Id classId, std::optional<int> passPercent) {
    const std::vector<GameRow> games = gamesOf(registro, classId);
    std::vector<std::string> header = {"nome"};
    // Each pupil's result in each game, by game.
    std::map<Id, std::map<Id, PlayerResult>> resultOf;  // pupil -> game -> result
    for (const GameRow& g : games) {
        // The first 16 characters of a start written in localTimestamp's form: date, hour and
        // minute, without the seconds.
        const std::string title = g.startedAt.substr(0, 16) + " " + g.listName;
        header.push_back(title + " voto");
        header.push_back(title + " punti");
        for (PlayerResult r : resultsOfGame(registro, g.id)) {
            if (passPercent) r.passPercent = *passPercent;
            resultOf[r.pupilId][g.id] = r;
        }
    }
    header.push_back("voto");
    std::string out = "\xEF\xBB\xBF" + csvRow(header, ExportSeparator);
    for (const ClassPupil& pupil : registro.classPupils(classId)) {
        if (!pupil.listed && pupil.gamesPlayed == 0) continue;
        std::vector<std::string> row = {cp437::toUtf8(pupil.name)};
        long long sum = 0;
        int count = 0;
        // For a pupil without results, [] adds an empty map, so the lookups below find nothing.
        const auto& mine = resultOf[pupil.id];
        for (const GameRow& g : games) {
            const auto it = mine.find(g.id);
            const std::optional<int> mark =
                it == mine.end() ? std::nullopt : it->second.markHalves();
            row.push_back(mark ? markText(*mark) : "");
            // A mark implies that the lookup found a result, so the iterator can be read here.
            row.push_back(mark ? std::to_string(it->second.points) : "");
            if (mark) {
                sum += *mark;
                ++count;
            }
        }
        row.push_back(meanMarkText(sum, count));
        out += csvRow(row, ExportSeparator);
    }
    return out;
}

}  // namespace classroom::registro
