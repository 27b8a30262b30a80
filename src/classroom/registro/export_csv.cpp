#include "classroom/registro/export_csv.h"

#include <csv.h>

#include <map>

#include "classroom/registro/results.h"
#include "classroom/registro/voto.h"
#include "platform/cp437.h"

namespace classroom::registro {
namespace {

bool looksLikeFormula(std::string_view cell) {
    return !cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@' ||
                             cell[0] == '\t' || cell[0] == '\r');
}

}  // namespace

std::string csvRow(const std::vector<std::string>& cells) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) row += ';';
        const std::string cell = looksLikeFormula(cells[i]) ? "'" + cells[i] : cells[i];
        if (cell.find_first_of(";\"\r\n") == std::string::npos) {
            row += cell;
            continue;
        }
        std::string quoted(cell.size() * 2 + 2, '\0');
        quoted.resize(csv_write(quoted.data(), quoted.size(), cell.data(), cell.size()));
        row += quoted;
    }
    return row + "\r\n";
}

std::string classMarksCsv(Registro& registro, Id classId, std::optional<int> passPercent) {
    const std::vector<GameRow> games = gamesOf(registro, classId);
    std::vector<std::string> header = {"nome"};
    // Each pupil's result in each game, by game.
    std::map<Id, std::map<Id, PlayerResult>> resultOf;  // pupil -> game -> result
    for (const GameRow& g : games) {
        const std::string title = g.startedAt.substr(0, 16) + " " + g.listName;
        header.push_back(title + " voto");
        header.push_back(title + " punti");
        for (PlayerResult r : resultsOfGame(registro, g.id)) {
            if (passPercent) r.passPercent = *passPercent;
            resultOf[r.pupilId][g.id] = r;
        }
    }
    header.push_back("voto");
    std::string out = "\xEF\xBB\xBF" + csvRow(header);
    for (const ClassPupil& pupil : registro.classPupils(classId)) {
        if (!pupil.listed && pupil.gamesPlayed == 0) continue;
        std::vector<std::string> row = {cp437::toUtf8(pupil.name)};
        long long sum = 0;
        int count = 0;
        const auto& mine = resultOf[pupil.id];
        for (const GameRow& g : games) {
            const auto it = mine.find(g.id);
            const std::optional<int> mark =
                it == mine.end() ? std::nullopt : it->second.markHalves();
            row.push_back(mark ? markText(*mark) : "");
            row.push_back(mark ? std::to_string(it->second.points) : "");
            if (mark) {
                sum += *mark;
                ++count;
            }
        }
        row.push_back(meanMarkText(sum, count));
        out += csvRow(row);
    }
    return out;
}

}  // namespace classroom::registro
