#include "classroom/game.h"

#include <algorithm>
#include <utility>

#include "classroom/names.h"

namespace classroom {

Game::Game(Quiz quiz, Randomness& random) : quiz_(std::move(quiz)), random_(random) {
    pin_ = makePin(random_, "");
}

JoinResult Game::join(std::string_view pin, std::string_view utf8Name, PlayerId& joined) {
    if (phase_ == Phase::End) return JoinResult::GameOver;
    if (!sameSecret(pin, pin_)) return JoinResult::WrongPin;
    std::string name;
    switch (readPupilName(utf8Name, name)) {
        case NameProblem::None:
            break;
        case NameProblem::Empty:
            return JoinResult::NameEmpty;
        case NameProblem::TooLong:
            return JoinResult::NameTooLong;
        case NameProblem::BadCharacter:
            return JoinResult::NameBadCharacter;
    }
    for (const Player& p : players_) {
        if (sameName(p.name, name)) return JoinResult::NameTaken;
    }
    if (players_.size() >= static_cast<std::size_t>(quiz_.maxPupils)) return JoinResult::Full;
    Player p;
    p.id = ++lastId_;
    p.name = name;
    p.token = makeSecret(random_);
    // A pupil who comes in late has no answer to the questions already asked,
    // and may still answer the open one.
    p.answers.resize(asked_.size());
    players_.push_back(std::move(p));
    joined = players_.back().id;
    return JoinResult::Joined;
}

Player* Game::find(PlayerId id) {
    for (Player& p : players_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const Player* Game::player(PlayerId id) const {
    return const_cast<Game*>(this)->find(id);
}

const Player* Game::playerWithToken(std::string_view token) const {
    for (const Player& p : players_) {
        if (sameSecret(token, p.token)) return &p;
    }
    return nullptr;
}

void Game::setConnected(PlayerId id, bool connected) {
    if (Player* p = find(id)) p->connected = connected;
}

bool Game::remove(PlayerId id, TimeMs) {
    const auto it = std::find_if(players_.begin(), players_.end(),
                                 [id](const Player& p) { return p.id == id; });
    if (it == players_.end()) return false;
    it->removed = true;
    it->connected = false;
    it->token.clear();
    removed_.push_back(std::move(*it));
    players_.erase(it);
    if (phase_ == Phase::Question && everyoneAnswered()) closeQuestion();
    return true;
}

bool Game::start(TimeMs now) {
    if (phase_ != Phase::Lobby || players_.empty()) return false;
    askNextQuestion(now);
    return true;
}

void Game::askNextQuestion(TimeMs now) {
    std::vector<int> waiting;
    for (int i = 0; i < static_cast<int>(quiz_.questions.size()); ++i) {
        if (std::find(asked_.begin(), asked_.end(), i) == asked_.end()) waiting.push_back(i);
    }
    asked_.push_back(waiting[drawBelow(random_, waiting.size())]);
    for (Player& p : players_) p.answers.emplace_back();
    questionStart_ = now;
    windowMs_ = answerWindowMs(quiz_.answerSeconds);
    phase_ = Phase::Question;
}

AnswerResult Game::answer(PlayerId id, int questionNumber, int choice, TimeMs now) {
    Player* p = find(id);
    if (choice < 1 || choice > 3) return AnswerResult::BadChoice;
    if (phase_ == Phase::Lobby || p == nullptr) return AnswerResult::Closed;
    if (questionNumber != this->questionNumber()) return AnswerResult::OtherQuestion;
    if (phase_ != Phase::Question) return AnswerResult::Late;
    PlayerAnswer& given = p->answers.back();
    if (given.choice != 0) return AnswerResult::Twice;
    const TimeMs elapsed = now - questionStart_;
    if (elapsed >= windowMs_) return AnswerResult::Late;
    given.choice = choice;
    given.elapsedMs = elapsed;
    if (choice == currentQuestion().correctAnswer) {
        given.points = pointsForRightAnswer(quiz_.answerSeconds, elapsed);
        p->points += given.points;
        ++p->rightAnswers;
    }
    if (everyoneAnswered()) closeQuestion();
    return AnswerResult::Taken;
}

int Game::answeredCount() const {
    if (asked_.empty()) return 0;
    return static_cast<int>(std::count_if(players_.begin(), players_.end(), [](const Player& p) {
        return p.answers.back().choice != 0;
    }));
}

bool Game::everyoneAnswered() const {
    return !players_.empty() && answeredCount() == static_cast<int>(players_.size());
}

void Game::closeQuestion() {
    phase_ = Phase::Reveal;
}

bool Game::timeUp(TimeMs now) {
    if (phase_ != Phase::Question || now - questionStart_ < windowMs_) return false;
    closeQuestion();
    return true;
}

bool Game::next(TimeMs now) {
    if (phase_ == Phase::Reveal) {
        phase_ = questionNumber() >= questionTotal() ? Phase::End : Phase::Ranking;
        return true;
    }
    if (phase_ == Phase::Ranking) {
        askNextQuestion(now);
        return true;
    }
    return false;
}

bool Game::newGame() {
    if (phase_ != Phase::End) return false;
    pin_ = makePin(random_, pin_);
    players_.clear();
    removed_.clear();
    asked_.clear();
    ++gameNumber_;
    phase_ = Phase::Lobby;
    return true;
}

const QuizQuestion& Game::currentQuestion() const {
    return quiz_.questions[asked_.back()];
}

const QuizQuestion& Game::askedQuestion(int number) const {
    return quiz_.questions[asked_[number - 1]];
}

std::optional<TimeMs> Game::deadline() const {
    if (phase_ != Phase::Question) return std::nullopt;
    return questionStart_ + windowMs_;
}

TimeMs Game::msLeft(TimeMs now) const {
    if (phase_ != Phase::Question) return 0;
    return std::max<TimeMs>(0, questionStart_ + windowMs_ - now);
}

std::array<int, 3> Game::choiceCounts() const {
    std::array<int, 3> counts{};
    if (asked_.empty()) return counts;
    for (const Player& p : players_) {
        if (const int c = p.answers.back().choice; c != 0) ++counts[c - 1];
    }
    return counts;
}

TimeMs Game::totalAnswerTimeMs(const Player& player) const {
    const std::size_t closed = asked_.size() - (phase_ == Phase::Question ? 1 : 0);
    TimeMs total = 0;
    for (std::size_t i = 0; i < closed && i < player.answers.size(); ++i) {
        total += player.answers[i].choice != 0 ? player.answers[i].elapsedMs
                                               : answerWindowMs(quiz_.answerSeconds);
    }
    return total;
}

std::vector<const Player*> Game::ranking() const {
    struct Entry {
        const Player* player;
        TimeMs timeMs;
    };
    std::vector<Entry> entries;
    entries.reserve(players_.size());
    for (const Player& p : players_) entries.push_back({&p, totalAnswerTimeMs(p)});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.player->points != b.player->points) return a.player->points > b.player->points;
        if (a.timeMs != b.timeMs) return a.timeMs < b.timeMs;
        return a.player->id < b.player->id;
    });
    std::vector<const Player*> order;
    order.reserve(entries.size());
    for (const Entry& e : entries) order.push_back(e.player);
    return order;
}

}  // namespace classroom
