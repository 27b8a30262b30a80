/*
 * Builds the register's reports as JSON with Italian keys: the classes, one class's games and
 * pupils, one pupil's history, and the questions of one list. Rows from SQL or from the results
 * helpers pass through small builders, so that a game, a player's result, a mark and a mean keep
 * one form wherever they appear. Marks travel as whole numbers of half marks and are halved only
 * in the final figures. An unknown class or pupil gives a null report, while a known one without
 * games gives empty arrays.
 */
#include "classroom/registro/reports.h"

#include <SQLiteCpp/Exception.h>

#include <algorithm>
#include <map>

#include "classroom/registro/results.h"
#include "classroom/registro/voto.h"
#include "platform/cp437.h"

namespace classroom::registro {
namespace {

using nlohmann::json;

// Runs a report's queries and turns a SQLite exception into a RegistroError, so callers have one
// kind of failure to catch. A RegistroError thrown inside passes through unchanged. The result
// type is the action's own, so an action that returns nullptr in one place and an object in
// another must declare json.
template <class Action>
auto reading(Action&& action) -> decltype(action()) {
    try {
        return action();
    } catch (const SQLite::Exception& e) {
        throw RegistroError(std::string("Il registro non si legge: ") + e.what());
    }
}

// A question's line mark (║) as the line break it stands for.
std::string questionText(std::string text) {
    const std::string mark = "\u2551";
    // The search resumes where the break was put; a newline never matches the mark, so the loop
    // moves on and ends. The mark is several bytes in UTF-8, hence its size rather than 1 in the
    // replacement.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), "\n");
    }
    return text;
}

// A mark comes in halves, so 13 gives valore 6.5; dividing by 2.0 keeps the half. No mark gives
// null, which a reader can tell from a low one.
json markJson(std::optional<int> halves) {
    if (!halves) return nullptr;
    return {{"valore", *halves / 2.0}, {"testo", markText(*halves)}};
}

// The name goes out as it comes, so it must already be UTF-8: the JSON library refuses other bytes
// when it writes the text.
json resultJson(const PlayerResult& r) {
    return {{"alunno", r.pupilId},
            {"nome", r.name},
            {"punti", r.points},
            {"giuste", r.right},
            {"domande", r.asked},
            {"tolto", r.removed},
            {"voto", markJson(r.markHalves())}};
}

// A game with no recorded end has fine null rather than an empty string.
json gameJson(const GameRow& g) {
    return {{"id", g.id},
            {"data", g.startedAt},
            {"fine", g.endedAt.empty() ? json(nullptr) : json(g.endedAt)},
            {"elenco", g.listName},
            {"file", g.listFile},
            {"domande", g.asked},
            {"sufficienza", g.passPercent}};
}

// The mean of count marks whose halves add up to sumHalves: marks 13 and 14 give 27 / (2.0 * 2) =
// 6.75. A count of zero gives null and avoids the division.
json meanJson(long long sumHalves, int count) {
    if (count == 0) return nullptr;
    return {{"valore", static_cast<double>(sumHalves) / (2.0 * count)},
            {"testo", meanMarkText(sumHalves, count)}};
}

}  // namespace

// Compares the last mark with the mean of those before it, so marks must run from oldest to
// newest. With halves 12, 13, 14 the earlier mean is 12.5 and the difference (14 - 12.5) / 2 =
// 0.75, "in salita". Fewer than two marks leave nothing to compare.
std::optional<Trend> trendOf(const std::vector<int>& marks) {
    if (marks.size() < 2) return std::nullopt;
    long long before = 0;
    for (std::size_t i = 0; i + 1 < marks.size(); ++i) before += marks[i];
    const double mean = static_cast<double>(before) / static_cast<double>(marks.size() - 1);
    Trend trend;
    trend.difference = (marks.back() - mean) / 2.0;
    // The difference is in whole marks here, and exactly half a mark already counts as a change:
    // 12 then 13 is "in salita".
    trend.word = trend.difference >= 0.5    ? "in salita"
                 : trend.difference <= -0.5 ? "in discesa"
                                            : "stabile";
    return trend;
}

json classesReport(Registro& registro) {
    return reading([&] {
        // The counts are subqueries because joining pupils and games together would multiply them:
        // 3 pupils and 4 games would count as 12.
        SQLite::Statement s(registro.database(),
                            "SELECT c.id, c.name, "
                            "(SELECT count(*) FROM pupils p WHERE p.class_id = c.id), "
                            "(SELECT count(*) FROM games g WHERE g.class_id = c.id) "
                            "FROM classes c ORDER BY c.name_key");
        json classes = json::array();
        while (s.executeStep()) {
            classes.push_back({{"id", s.getColumn(0).getInt64()},
                               {"nome", s.getColumn(1).getString()},
                               {"alunni", s.getColumn(2).getInt()},
                               {"partite", s.getColumn(3).getInt()}});
        }
        // Games of no class belong to no row above, so they are counted apart.
        const int loose =
            registro.database().execAndGet("SELECT count(*) FROM games WHERE class_id IS NULL");
        return json{{"classi", classes}, {"partiteSenzaClasse", loose}};
    });
}

// With no classId it reports the games of no class. The games are walked first because the pupils'
// means are built from the marks gathered there.
json classReport(Registro& registro, std::optional<Id> classId) {
    json report;
    if (classId) {
        const std::string name = registro.className(*classId);
        if (name.empty()) return nullptr;
        report["classe"] = {{"id", *classId}, {"nome", name}};
    } else {
        report["classe"] = nullptr;
    }
    json games = json::array();
    std::vector<std::string> lists;
    // Sums stay in whole halves, so nothing is rounded before meanJson divides.
    std::map<Id, std::pair<long long, int>> marksOf;  // a pupil's sum of halves, count
    for (const GameRow& g : gamesOf(registro, classId)) {
        json game = gameJson(g);
        json players = json::array();
        for (const PlayerResult& r : resultsOfGame(registro, g.id)) {
            players.push_back(resultJson(r));
            // A result without a mark is still listed in its game but doesn't weigh on the pupil's
            // mean.
            if (const std::optional<int> m = r.markHalves()) {
                marksOf[r.pupilId].first += *m;
                ++marksOf[r.pupilId].second;
            }
        }
        game["giocatori"] = std::move(players);
        games.push_back(std::move(game));
        // A linear search keeps the lists in the order they first turn up in the games.
        if (std::find(lists.begin(), lists.end(), g.listName) == lists.end())
            lists.push_back(g.listName);
    }
    json pupils = json::array();
    if (classId) {
        for (const ClassPupil& p : registro.classPupils(*classId)) {
            // A pupil with no marks gets a fresh zero pair from the map, and the zero count makes
            // the mean null.
            const auto [sum, count] = marksOf[p.id];
            pupils.push_back({{"id", p.id},
                              {"nome", cp437::toUtf8(p.name)},
                              {"tempoInPiu", p.extraTimePercent},
                              {"inElenco", p.listed},
                              {"partite", p.gamesPlayed},
                              {"media", meanJson(sum, count)}});
        }
    }
    report["alunni"] = std::move(pupils);
    report["partite"] = std::move(games);
    report["elenchi"] = lists;
    return report;
}

json pupilReport(Registro& registro, Id pupilId) {
    // The return type is spelled out because the unknown pupil's nullptr and the report must both
    // become json.
    return reading([&]() -> json {
        // The left join keeps a pupil of no class, who then gets a null classe and an empty
        // nomeClasse.
        SQLite::Statement who(registro.database(),
                              "SELECT p.name, p.class_id, coalesce(c.name, ''), "
                              "p.extra_time_percent FROM pupils p "
                              "LEFT JOIN classes c ON c.id = p.class_id WHERE p.id = ?");
        who.bind(1, pupilId);
        if (!who.executeStep()) return nullptr;
        json report = {{"alunno",
                        {{"id", pupilId},
                         {"nome", who.getColumn(0).getString()},
                         {"classe", who.getColumn(1).isNull() ? json(nullptr)
                                                              : json(who.getColumn(1).getInt64())},
                         {"nomeClasse", who.getColumn(2).getString()},
                         {"tempoInPiu", who.getColumn(3).getInt()}}}};
        json games = json::array();
        std::vector<int> marks;
        long long sum = 0;
        // The order of these results is the order of the marks given to trendOf, which takes the
        // last as the newest.
        for (const PlayerResult& r : resultsOfPupil(registro, pupilId)) {
            json game = resultJson(r);
            if (const std::optional<GameRow> g = gameOf(registro, r.gameId)) {
                game["partita"] = gameJson(*g);
            }
            if (const std::optional<int> m = r.markHalves()) {
                marks.push_back(*m);
                sum += *m;
            }
            games.push_back(std::move(game));
        }
        report["partite"] = std::move(games);
        // Divides by the number of marks, not of games, since a game may give none.
        report["media"] = meanJson(sum, static_cast<int>(marks.size()));
        if (const std::optional<Trend> t = trendOf(marks)) {
            report["andamento"] = {{"differenza", t->difference}, {"parola", t->word}};
        } else {
            report["andamento"] = nullptr;
        }
        return report;
    });
}

// Shares are measured against the pupils not removed from each game, so one who gave no answer
// lowers the share of right ones. A list never played gives an empty domande.
json questionsReport(Registro& registro, std::optional<Id> classId, const std::string& listName) {
    return reading([&] {
        // Each asking of a question of the list: the same text and answers are
        // the same question, wherever it stood in the list.
        SQLite::Statement s(
            registro.database(),
            std::string(
                "SELECT q.id, q.list_number, q.text, q.answer1, q.answer2, q.answer3, "
                "q.right_answer, g.id, g.started_at, "
                "(SELECT count(*) FROM game_pupils gp WHERE gp.game_id = g.id AND gp.removed = 0), "
                "(SELECT count(*) FROM answers a WHERE a.question_id = q.id AND a.removed = 0), "
                "(SELECT count(*) FROM answers a WHERE a.question_id = q.id AND a.removed = 0 "
                "  AND a.is_right = 1), "
                "(SELECT count(*) FROM answers a WHERE a.question_id = q.id AND a.removed = 0 "
                "  AND a.choice = 1), "
                "(SELECT count(*) FROM answers a WHERE a.question_id = q.id AND a.removed = 0 "
                "  AND a.choice = 2), "
                "(SELECT count(*) FROM answers a WHERE a.question_id = q.id AND a.removed = 0 "
                "  AND a.choice = 3) "
                "FROM game_questions q JOIN games g ON g.id = q.game_id WHERE g.list_name = ? "
                "AND ") +
                (classId ? "g.class_id = ?" : "g.class_id IS NULL") +
                " ORDER BY g.started_at, g.id, q.number");
        s.bind(1, listName);
        // The second placeholder exists only in the form with a class; the other needs IS NULL,
        // since in SQL nothing equals NULL.
        if (classId) s.bind(2, *classId);
        struct Question {
            json facts;
            json askings = json::array();
            std::array<int, 3> chosen{};
            int right = 0, players = 0;
        };
        std::vector<Question> questions;
        // Maps a question's text and answers to its place in the vector. An index stays good when
        // the vector grows and moves its elements, where a pointer would not.
        std::map<std::string, std::size_t> indexOf;
        while (s.executeStep()) {
            const std::string text = s.getColumn(2).getString();
            const std::array<std::string, 3> answers = {
                s.getColumn(3).getString(), s.getColumn(4).getString(), s.getColumn(5).getString()};
            const std::string key =
                text + '\n' + answers[0] + '\n' + answers[1] + '\n' + answers[2];
            // For a new key the stored index is the place emplace_back is about to fill; for a
            // known key emplace changes nothing and returns the old entry.
            auto [at, fresh] = indexOf.emplace(key, questions.size());
            if (fresh) questions.emplace_back();
            Question& q = questions[at->second];
            // Written again at each asking, and rows come by date, so numero is the one from the
            // latest game.
            q.facts = {{"numero", s.getColumn(1).getInt()},
                       {"testo", questionText(text)},
                       {"risposte", answers},
                       {"giusta", s.getColumn(6).getInt()}};
            const int players = s.getColumn(9).getInt(), right = s.getColumn(11).getInt();
            q.askings.push_back({{"partita", s.getColumn(7).getInt64()},
                                 {"data", s.getColumn(8).getString()},
                                 {"giocatori", players},
                                 {"risposte", s.getColumn(10).getInt()},
                                 {"giuste", right}});
            // Columns 12 to 14 hold the counts for choices 1 to 3, so chosen[c] belongs to choice
            // c + 1.
            for (int c = 0; c < 3; ++c) q.chosen[c] += s.getColumn(12 + c).getInt();
            q.right += right;
            q.players += players;
        }
        json out = json::array();
        // Cross-multiplying compares the shares without division: 3 right of 10 comes before 2 of
        // 5, as 3 * 5 = 15 < 2 * 10 = 20. Zero players count as one, and equal shares stay in the
        // order they were first asked.
        std::stable_sort(questions.begin(), questions.end(),
                         [](const Question& a, const Question& b) {
                             // The least known first: a lower share of right answers.
                             return static_cast<long long>(a.right) * std::max(b.players, 1) <
                                    static_cast<long long>(b.right) * std::max(a.players, 1);
                         });
        for (Question& q : questions) {
            json item = q.facts;
            // The count must be taken before the next line moves the askings away.
            item["volte"] = q.askings.size();
            item["partite"] = std::move(q.askings);
            item["giuste"] = q.right;
            item["giocatori"] = q.players;
            const int rightChoice = item["giusta"].get<int>();
            // Finds the wrong answer chosen most, with 0 for none. On a tie the lower number
            // stays: with 2 right and counts 4, 9, 4 the result is 1.
            int worst = 0;
            for (int c = 1; c <= 3; ++c) {
                if (c != rightChoice && q.chosen[c - 1] > 0 &&
                    (worst == 0 || q.chosen[c - 1] > q.chosen[worst - 1]))
                    worst = c;
            }
            item["sbagliataPiuScelta"] = worst == 0 ? json(nullptr)
                                                    : json{{"risposta", worst},
                                                           {"testo", item["risposte"][worst - 1]},
                                                           {"volte", q.chosen[worst - 1]}};
            out.push_back(std::move(item));
        }
        return json{{"elenco", listName}, {"domande", out}};
    });
}

}  // namespace classroom::registro
