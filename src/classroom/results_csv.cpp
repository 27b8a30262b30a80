/*
 * Writes a game's standing as CSV text and makes the name of the file for it. resultsCsv first
 * counts the closed questions, because that number sets the width of the header and of every row,
 * then builds ranked and removed pupils' rows with the same lambda. resultsPath only composes a
 * path and does not look at the disk, so the caller chooses the attempt number.
 */
#include "classroom/results_csv.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "classroom/game.h"
#include "classroom/spreadsheet_csv.h"
#include "platform/cp437.h"

namespace classroom {

// While question 4 is open closed is 3, so the open question has no columns yet; in the other
// phases number 4 gives 4.
std::string resultsCsv(const Game& game) {
    // The questions closed so far, each by its number in the game and in the
    // list, with its right answer.
    const int closed = game.questionNumber() - (game.phase() == Phase::Question ? 1 : 0);
    std::vector<std::string> header = {"posto", "nome", "punti", "risposte giuste",
                                       "tempo totale (ms)"};
    // Two columns a question, in the same order as the two cells playerRow adds: with 3 closed
    // questions a row has 5 + 6 = 11 cells.
    for (int k = 1; k <= closed; ++k) {
        const QuizQuestion& q = game.askedQuestion(k);
        header.push_back("domanda " + std::to_string(k) + " (n. " + std::to_string(q.listNumber) +
                         " - giusta " + std::to_string(q.correctAnswer) + "): risposta");
        header.push_back("domanda " + std::to_string(k) + ": tempo (ms)");
    }
    std::string out = csvRow(header, ',');
    const auto playerRow = [&](const std::string& place, const Player& p) {
        std::vector<std::string> row = {place, cp437::toUtf8(p.name), std::to_string(p.points),
                                        std::to_string(p.rightAnswers),
                                        std::to_string(game.totalAnswerTimeMs(p))};
        // A pupil taken out has no answers to the questions asked after.
        for (int k = 0; k < closed; ++k) {
            // Question k + 1 of the header is answers[k]. Default answers fill a shorter list, so
            // the row stays as wide as the header.
            const PlayerAnswer a =
                k < static_cast<int>(p.answers.size()) ? p.answers[k] : PlayerAnswer{};
            // A choice of 0 means no answer. Both cells stay empty, since a time of 0 would read
            // as an instant answer and pull down an average.
            row.push_back(a.choice == 0 ? "" : std::to_string(a.choice));
            row.push_back(a.choice == 0 ? "" : std::to_string(a.elapsedMs));
        }
        out += csvRow(row, ',');
    };
    const std::vector<const Player*> ranking = game.ranking();
    for (std::size_t place = 0; place < ranking.size(); ++place)
        playerRow(std::to_string(place + 1), *ranking[place]);
    for (const Player& p : game.removedPlayers()) playerRow(RemovedPlace, p);
    return out;
}

std::string resultsPath(std::string_view listPath, const std::tm& startLocal, int attempt) {
    const std::filesystem::path list{std::string(listPath)};
    char stamp[40];
    // tm_year counts from 1900 and tm_mon from 0: 126 and 11 print as 2026-12.
    std::snprintf(stamp, sizeof stamp, "-%04d-%02d-%02d-%02d%02d", startLocal.tm_year + 1900,
                  startLocal.tm_mon + 1, startLocal.tm_mday, startLocal.tm_hour, startLocal.tm_min);
    std::string name = list.stem().string() + stamp;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return (list.parent_path() / (name + ".csv")).string();
}

}  // namespace classroom
