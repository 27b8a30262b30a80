/*
 * Turns SQL over the register's tables into GameRow and PlayerResult values. Two shared SELECT
 * texts fix the order of the columns; each query function adds its own WHERE and ORDER BY, binds
 * the id and lets a row reader take the columns by position. The queries run inside reading, so an
 * SQLite failure leaves here as a RegistroError. The mark is not stored: PlayerResult::markHalves
 * works it out from the counts fetched here.
 */
#include "classroom/registro/results.h"

#include <SQLiteCpp/Exception.h>

#include "classroom/registro/voto.h"

namespace classroom::registro {
namespace {

// gameRow reads these columns by index, so the two change together. A game still running has a
// null ended_at, which coalesce turns into an empty text.
constexpr const char* GameColumns =
    "SELECT g.id, g.class_id, g.list_file, g.list_name, g.started_at, "
    "coalesce(g.ended_at, ''), g.pass_percent, "
    "(SELECT count(*) FROM game_questions q WHERE q.game_id = g.id) FROM games g ";

// The statement must already stand on a row. A null class_id has to be tested for, because read as
// a number it would come out as 0 instead of no class.
GameRow gameRow(SQLite::Statement& s) {
    GameRow row;
    row.id = s.getColumn(0).getInt64();
    if (!s.getColumn(1).isNull()) row.classId = s.getColumn(1).getInt64();
    row.listFile = s.getColumn(2).getString();
    row.listName = s.getColumn(3).getString();
    row.startedAt = s.getColumn(4).getString();
    row.endedAt = s.getColumn(5).getString();
    row.passPercent = s.getColumn(6).getInt();
    row.asked = s.getColumn(7).getInt();
    return row;
}

// One row a (game, pupil): points and right answers of the answers that count.
constexpr const char* ResultColumns =
    "SELECT gp.game_id, gp.pupil_id, p.name, gp.removed, g.pass_percent, "
    "(SELECT count(*) FROM game_questions q WHERE q.game_id = gp.game_id), "
    "coalesce((SELECT sum(a.points) FROM answers a JOIN game_questions q ON q.id = a.question_id "
    "  WHERE q.game_id = gp.game_id AND a.pupil_id = gp.pupil_id AND a.removed = 0), 0), "
    "coalesce((SELECT sum(a.is_right) FROM answers a JOIN game_questions q "
    "  ON q.id = a.question_id "
    "  WHERE q.game_id = gp.game_id AND a.pupil_id = gp.pupil_id AND a.removed = 0), 0) "
    "FROM game_pupils gp JOIN pupils p ON p.id = gp.pupil_id JOIN games g ON g.id = gp.game_id ";

// Steps the statement to its end, reading the columns in the order of ResultColumns. A pupil with
// no counted answer still gets a row: sum over no rows is null, and coalesce makes it 0.
std::vector<PlayerResult> results(SQLite::Statement& s) {
    std::vector<PlayerResult> out;
    while (s.executeStep()) {
        PlayerResult r;
        r.gameId = s.getColumn(0).getInt64();
        r.pupilId = s.getColumn(1).getInt64();
        r.name = s.getColumn(2).getString();
        r.removed = s.getColumn(3).getInt() != 0;
        r.passPercent = s.getColumn(4).getInt();
        r.asked = s.getColumn(5).getInt();
        r.points = s.getColumn(6).getInt();
        r.right = s.getColumn(7).getInt();
        out.push_back(std::move(r));
    }
    return out;
}

// The action prepares, binds and steps its statement inside the try, so an error at any of these
// points is translated. Other exceptions pass through unchanged.
template <class Action>
auto reading(Action&& action) -> decltype(action()) {
    try {
        return action();
    } catch (const SQLite::Exception& e) {
        throw RegistroError(std::string("Il registro non si legge: ") + e.what());
    }
}

}  // namespace

std::optional<int> PlayerResult::markHalves() const {
    // With nothing asked the formula would divide by zero. Otherwise, 7 right of 10 at 60% gives
    // 12 + 800 / 400 = 14 halves, a 7.
    if (removed || asked <= 0) return std::nullopt;
    return registro::markHalves(right, asked, passPercent);
}

std::vector<GameRow> gamesOf(Registro& registro, std::optional<Id> classId) {
    return reading([&] {
        // In SQL "= NULL" matches nothing, so the games of no class need IS NULL, a text without a
        // parameter; hence the bind only when there is a class. The id settles games with equal
        // start times.
        SQLite::Statement s(registro.database(),
                            std::string(GameColumns) +
                                (classId ? "WHERE g.class_id = ?" : "WHERE g.class_id IS NULL") +
                                " ORDER BY g.started_at, g.id");
        if (classId) s.bind(1, *classId);
        std::vector<GameRow> games;
        while (s.executeStep()) games.push_back(gameRow(s));
        return games;
    });
}

std::optional<GameRow> gameOf(Registro& registro, Id gameId) {
    // The return type is written out because nullopt and GameRow would deduce to different types.
    return reading([&]() -> std::optional<GameRow> {
        SQLite::Statement s(registro.database(), std::string(GameColumns) + "WHERE g.id = ?");
        s.bind(1, gameId);
        if (!s.executeStep()) return std::nullopt;
        return gameRow(s);
    });
}

std::vector<PlayerResult> resultsOfGame(Registro& registro, Id gameId) {
    return reading([&] {
        // The 7 is the seventh selected column, the sum of points: a column put before it would
        // change the ranking without any error. Sorting on removed first puts the pupils taken out
        // last.
        SQLite::Statement s(registro.database(), std::string(ResultColumns) +
                                                     "WHERE gp.game_id = ? "
                                                     "ORDER BY gp.removed, 7 DESC, p.name_key");
        s.bind(1, gameId);
        return results(s);
    });
}

std::vector<PlayerResult> resultsOfPupil(Registro& registro, Id pupilId) {
    return reading([&] {
        // Games the pupil was taken out of come back too, with removed set and therefore no mark.
        SQLite::Statement s(registro.database(), std::string(ResultColumns) +
                                                     "WHERE gp.pupil_id = ? "
                                                     "ORDER BY g.started_at, g.id");
        s.bind(1, pupilId);
        return results(s);
    });
}

}  // namespace classroom::registro
