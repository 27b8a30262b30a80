/*
 * Turns the state of the game into the JSON texts sent to the pages. Small messages are built as
 * one json value and dumped, while the two whole-screen views are pieced together as strings by
 * ObjectText, so that text already serialized can be reused. pupilViewParts writes what pupils
 * share, and pupilView sets one pupil's fields between its head and tail, with the clock worked
 * out for the time given. Names and question texts pass from CP437 to UTF-8 on the way. The Game
 * is only read here.
 */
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

// Compact output; with the replace handler a byte sequence that is not valid UTF-8 becomes U+FFFD,
// where the default handler would throw.
std::string dump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A JSON object written a member at a time, for the views whose members
// are put together from parts written once: the keys are the views' own
// (nothing in them to escape), the values JSON already, or numbers, flags
// and texts written here (texts by nlohmann-json).
class ObjectText {
  public:
    // A start of "{" or "" holds no member yet, so the next one gets no comma. A longer start,
    // such as the shared head of a pupil's view, is taken to hold members already.
    explicit ObjectText(std::string start = "{") : text_(std::move(start)) {
        first_ = text_.size() <= 1;
    }
    // The value goes in as it stands, so it must be complete JSON; number, flag and text all end
    // up here, which keeps the comma rule in one place.
    ObjectText& raw(std::string_view key, std::string_view jsonValue) {
        if (!first_) text_ += ',';
        first_ = false;
        text_ += '"';
        text_ += key;
        text_ += "\":";
        text_ += jsonValue;
        return *this;
    }
    ObjectText& number(std::string_view key, long long value) {
        return raw(key, std::to_string(value));
    }
    ObjectText& flag(std::string_view key, bool value) {
        return raw(key, value ? "true" : "false");
    }
    ObjectText& text(std::string_view key, std::string_view utf8Text) {
        return raw(key, dump(std::string(utf8Text)));
    }
    // The members of another object's text, without its braces.
    ObjectText& members(std::string_view objectText) {
        // "{}" has nothing between its braces; returning early avoids a comma with no member after
        // it.
        if (objectText.size() <= 2) return *this;
        if (!first_) text_ += ',';
        first_ = false;
        text_ += objectText.substr(1, objectText.size() - 2);
        return *this;
    }
    const std::string& open() const { return text_; }
    std::string closed() const { return text_ + '}'; }
    // Callable only on an object being given up (a temporary or std::move), since the text is
    // moved out; closed() copies instead.
    std::string close() && {
        text_ += '}';
        return std::move(text_);
    }

  private:
    std::string text_;
    bool first_ = true;
};

// A question's text as its lines, split at the line-break marks.
json textLines(std::string_view text) {
    json lines = json::array();
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(LineBreak, from)) != std::string_view::npos;
         from = at + 1) {
        lines.push_back(utf8(text.substr(from, at - from)));
    }
    // What follows the last mark, or the whole text when there is none: an empty text still gives
    // one empty line.
    lines.push_back(utf8(text.substr(from)));
    return lines;
}

// The open question's fields that stay the same while it is open.
std::string questionFixed(const Game& game) {
    const QuizQuestion& q = game.currentQuestion();
    json answers = json::array();
    for (const std::string& a : q.answers) answers.push_back(utf8(a));
    return dump({{"number", game.questionNumber()},
                 {"of", game.questionTotal()},
                 {"lines", textLines(flowingText(q.text))},
                 {"answers", answers},
                 {"seconds", game.quiz().answerSeconds},
                 {"windowMs", answerrule::windowMs(game.quiz().answerSeconds)}});
}

// The question's clock at now: the time left, and the countdown as it
// shows (the rule's, never the page's).
void questionClock(ObjectText& question, const Game& game, TimeMs now) {
    // The rule's functions want the time elapsed, the game gives the time left: the window minus
    // msLeft converts one into the other. All three figures come from the same now, so they agree
    // with each other.
    const int seconds = game.quiz().answerSeconds;
    const TimeMs left = game.msLeft(now);
    const TimeMs elapsed = answerrule::windowMs(seconds) - left;
    question.number("msLeft", left)
        .number("secondsShown", answerrule::secondsShownMs(seconds, elapsed))
        .number("nextSecondMs", answerrule::msUntilNextSecondShown(seconds, elapsed));
}

json rankedJson(const Game& game, const std::vector<const Player*>& ranking, int places) {
    json out = json::array();
    // Stops at the shorter of the two: with places 3 and two players, two entries come out.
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

// The phases in which the views carry a question; in Reveal it is still sent, beside the right
// answer.
bool questionShown(Phase phase) {
    return phase == Phase::Question || phase == Phase::Reveal;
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
    // Reached only by a value outside the enum; every phase listed returns above.
    return "lobby";
}

// The result holds for the game's state at this version only. head and tail are fragments, not
// JSON by themselves: head lacks its closing brace and tail supplies it.
PupilViewParts pupilViewParts(const Game& game) {
    PupilViewParts parts;
    parts.version = game.version();
    parts.built = true;
    ObjectText head;
    head.text("type", "pupil")
        .text("phase", phaseName(game.phase()))
        .number("players", static_cast<long long>(game.players().size()));
    parts.head = head.open();
    if (questionShown(game.phase())) parts.question = questionFixed(game);
    // Starts empty, without a brace, because these members continue an object that head opened.
    ObjectText tail("");
    if (game.phase() == Phase::Reveal) tail.number("correct", game.currentQuestion().correctAnswer);
    if (game.phase() == Phase::End)
        tail.raw("podium", dump(rankedJson(game, game.ranking(), PodiumPlaces)));
    // With no members the tail is just "}". In Reveal with right answer 2 it is ,"correct":2} and
    // the leading comma joins it to the pupil's fields, which are always there.
    parts.tail = tail.open().empty() ? "}" : "," + tail.open() + "}";
    return parts;
}

// parts must come from the same state of this game: whether a question is shown is decided by
// parts.question, but the clock, the rank and the right answer are read from game.
std::string pupilView(const PupilViewParts& parts, const Game& game, const Player& player,
                      TimeMs now) {
    ObjectText view(parts.head);
    view.text("name", utf8(player.name))
        .number("points", player.points)
        .number("right", player.rightAnswers)
        .number("rank", game.rankOf(player.id));
    if (!parts.question.empty()) {
        ObjectText question;
        // The stored question is a closed object: its members are copied without the braces, so
        // the clock and the answer can follow in the same object.
        question.members(parts.question);
        questionClock(question, game, now);
        // back() needs an entry in answers whenever a question is shown; the last one is read as
        // the answer to the current question.
        const PlayerAnswer& given = player.answers.back();
        // Choice 0 means no answer yet: the "answer" member is then left out altogether.
        if (given.choice != 0) {
            question.raw("answer",
                         ObjectText()
                             .number("choice", given.choice)
                             .flag("right", given.choice == game.currentQuestion().correctAnswer)
                             .number("points", given.points)
                             .closed());
        }
        view.raw("question", std::move(question).close());
    }
    // Left open on purpose, as the tail ends with the brace.
    return view.open() + parts.tail;
}

std::string pupilView(const Game& game, const Player& player, TimeMs now) {
    return pupilView(pupilViewParts(game), game, player, now);
}

std::string teacherView(const Game& game, const ClassInfo& info, TimeMs now) {
    const Quiz& quiz = game.quiz();
    // The pupils, the view's largest part, a member at a time.
    std::string players = "[";
    // Sent in the order the game holds them, not by rank; each pupil is a small object closed at
    // once. The opening "[" alone has size 1, so the first gets no comma.
    for (const Player& p : game.players()) {
        if (players.size() > 1) players += ',';
        players += ObjectText()
                       .flag("connected", p.connected)
                       .number("id", p.id)
                       .text("name", utf8(p.name))
                       .number("points", p.points)
                       .closed();
    }
    players += ']';
    json fixed = {{"type", "teacher"},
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
                  {"results", {{"file", info.resultsFile}, {"error", info.resultsError}}}};
    // The right answer and the counts for each choice go out only once the question is over.
    if (game.phase() == Phase::Reveal) {
        fixed["correct"] = game.currentQuestion().correctAnswer;
        fixed["counts"] = game.choiceCounts();
    }
    // The ranking only where it is shown.
    if (game.phase() == Phase::Ranking) fixed["best"] = rankedJson(game, game.ranking(), BestShown);
    if (game.phase() == Phase::End)
        fixed["podium"] = rankedJson(game, game.ranking(), PodiumPlaces);
    ObjectText view;
    // fixed is dumped whole, then unwrapped so that the players' array, already JSON text, joins
    // it as one more member without being parsed.
    view.members(dump(fixed)).raw("players", players);
    if (questionShown(game.phase())) {
        ObjectText question;
        question.members(questionFixed(game));
        questionClock(question, game, now);
        question.number("answered", game.answeredCount());
        view.raw("question", std::move(question).close());
    }
    return std::move(view).close();
}

std::string welcomeMessage(const Player& player) {
    return dump({{"type", "welcome"}, {"token", player.token}, {"name", utf8(player.name)}});
}

// To be called once the answer is recorded and while its question is still current: choice and
// points come from the player's last entry, the right answer from the game.
std::string ackMessage(const Game& game, const Player& player) {
    const PlayerAnswer& given = player.answers.back();
    return dump({{"type", "ack"},
                 {"question", game.questionNumber()},
                 {"choice", given.choice},
                 {"right", given.choice == game.currentQuestion().correctAnswer},
                 {"points", given.points},
                 {"total", player.points}});
}

std::string refusedMessage(std::string_view what, Reason reason, TimeMs retryMs) {
    json refused = {{"type", "refused"},
                    {"what", what},
                    {"reason", reasonCode(reason)},
                    {"text", reasonText(reason)}};
    // The member is absent when there is nothing to wait for, rather than sent as 0.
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
