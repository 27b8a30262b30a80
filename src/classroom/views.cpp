#include "classroom/views.h"

#include <nlohmann/json.hpp>

#include "classroom/flowing_text.h"
#include "platform/cp437.h"

namespace classroom {
namespace {

using nlohmann::json;

std::string utf8(std::string_view cp437Text) {
    return cp437::toUtf8(cp437Text);
}

// A question's text as its lines, split at the line-break marks.
json textLines(std::string_view text) {
    json lines = json::array();
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(LineBreak, from)) != std::string_view::npos;
         from = at + 1) {
        lines.push_back(utf8(text.substr(from, at - from)));
    }
    lines.push_back(utf8(text.substr(from)));
    return lines;
}

json questionJson(const Game& game, TimeMs now) {
    const QuizQuestion& q = game.currentQuestion();
    json answers = json::array();
    for (const std::string& a : q.answers) answers.push_back(utf8(a));
    return {{"number", game.questionNumber()},
            {"of", game.questionTotal()},
            {"lines", textLines(flowingText(q.text))},
            {"answers", answers},
            {"seconds", game.quiz().answerSeconds},
            {"windowMs", answerWindowMs(game.quiz().answerSeconds)},
            {"msLeft", game.msLeft(now)}};
}

json rankedJson(const Game& game, const std::vector<const Player*>& ranking, int places) {
    json out = json::array();
    for (int i = 0; i < places && i < static_cast<int>(ranking.size()); ++i) {
        const Player& p = *ranking[i];
        out.push_back({{"rank", i + 1},
                       {"name", utf8(p.name)},
                       {"points", p.points},
                       {"right", p.rightAnswers},
                       {"timeMs", game.totalAnswerTimeMs(p)}});
    }
    return out;
}

int rankOf(const std::vector<const Player*>& ranking, const Player& player) {
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        if (ranking[i] == &player) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool questionShown(Phase phase) {
    return phase == Phase::Question || phase == Phase::Reveal;
}

std::string dump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string_view phaseName(Phase phase) {
    switch (phase) {
        case Phase::Lobby:
            return "lobby";
        case Phase::Question:
            return "question";
        case Phase::Reveal:
            return "reveal";
        case Phase::Ranking:
            return "ranking";
        case Phase::End:
            return "end";
    }
    return "lobby";
}

std::string pupilView(const Game& game, const Player& player, TimeMs now) {
    return pupilView(game, player, game.ranking(), now);
}

std::string pupilView(const Game& game, const Player& player,
                      const std::vector<const Player*>& ranking, TimeMs now) {
    json view = {{"type", "pupil"},
                 {"phase", phaseName(game.phase())},
                 {"name", utf8(player.name)},
                 {"points", player.points},
                 {"right", player.rightAnswers},
                 {"rank", rankOf(ranking, player)},
                 {"players", ranking.size()}};
    if (questionShown(game.phase())) {
        json question = questionJson(game, now);
        const PlayerAnswer& given = player.answers.back();
        if (given.choice != 0) {
            question["answer"] = {{"choice", given.choice},
                                  {"right", given.choice == game.currentQuestion().correctAnswer},
                                  {"points", given.points}};
        }
        view["question"] = question;
    }
    if (game.phase() == Phase::Reveal) view["correct"] = game.currentQuestion().correctAnswer;
    if (game.phase() == Phase::End) view["podium"] = rankedJson(game, ranking, PodiumPlaces);
    return dump(view);
}

std::string teacherView(const Game& game, const ClassInfo& info, TimeMs now) {
    const Quiz& quiz = game.quiz();
    json players = json::array();
    for (const Player& p : game.players()) {
        players.push_back({{"id", p.id},
                           {"name", utf8(p.name)},
                           {"connected", p.connected},
                           {"points", p.points}});
    }
    json view = {{"type", "teacher"},
                 {"phase", phaseName(game.phase())},
                 {"pin", game.pin()},
                 {"address", info.pupilAddress},
                 {"game", game.gameNumber()},
                 {"asked", game.questionNumber()},
                 {"of", game.questionTotal()},
                 {"list",
                  {{"questions", quiz.questions.size()},
                   {"leftOut", quiz.leftOut},
                   {"ask", quiz.askCount},
                   {"seconds", quiz.answerSeconds}}},
                 {"players", players},
                 {"results", {{"file", info.resultsFile}, {"error", info.resultsError}}}};
    if (questionShown(game.phase())) {
        json question = questionJson(game, now);
        question["answered"] = game.answeredCount();
        view["question"] = question;
    }
    if (game.phase() == Phase::Reveal) {
        view["correct"] = game.currentQuestion().correctAnswer;
        view["counts"] = game.choiceCounts();
    }
    // The ranking only where it is shown: the view is built again at every
    // join, answer count and disconnection.
    if (game.phase() == Phase::Ranking) view["best"] = rankedJson(game, game.ranking(), BestShown);
    if (game.phase() == Phase::End) view["podium"] = rankedJson(game, game.ranking(), PodiumPlaces);
    return dump(view);
}

std::string welcomeMessage(const Player& player) {
    return dump({{"type", "welcome"}, {"token", player.token}, {"name", utf8(player.name)}});
}

std::string ackMessage(const Game& game, const Player& player) {
    const PlayerAnswer& given = player.answers.back();
    return dump({{"type", "ack"},
                 {"question", game.questionNumber()},
                 {"choice", given.choice},
                 {"right", given.choice == game.currentQuestion().correctAnswer},
                 {"points", given.points},
                 {"total", player.points}});
}

std::string refusedMessage(std::string_view what, std::string_view reason, TimeMs retryMs) {
    json refused = {{"type", "refused"}, {"what", what}, {"reason", reason}};
    if (retryMs > 0) refused["retryMs"] = retryMs;
    return dump(refused);
}

std::string removedMessage(std::string_view reason) {
    return dump({{"type", "removed"}, {"reason", reason}});
}

std::string countMessage(const Game& game) {
    return dump({{"type", "count"},
                 {"question", game.questionNumber()},
                 {"answered", game.answeredCount()},
                 {"players", game.players().size()}});
}

}  // namespace classroom
