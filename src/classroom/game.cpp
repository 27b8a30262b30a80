/*
 * Runs one game from lobby to end. A call that alters the game goes through changed(), which
 * raises the version and, where the order may shift, drops the cached ranking; rank() rebuilds it
 * when ranking() or rankOf() next needs it. The players' answers, asked_ and choiceCounts_ move
 * together: each player has one slot for each question asked, the last slot being the current
 * question's, and choiceCounts_ adds up those last slots.
 */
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
    // The PIN is checked before the name, so a caller without it cannot find out which names are
    // taken.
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
    std::string key = nameKey(name);
    if (nameKeys_.count(key) != 0) return JoinResult::NameTaken;
    if (players_.size() >= static_cast<std::size_t>(quiz_.maxPupils)) return JoinResult::Full;
    Player p;
    // Ids only grow, which keeps players_ sorted for the binary search in find().
    p.id = ++lastId_;
    p.name = name;
    p.token = makeSecret(random_);
    // A pupil who comes in late has no answer to the questions already asked,
    // and may still answer the open one.
    p.answers.reserve(static_cast<std::size_t>(quiz_.askCount));
    // One empty slot for each question asked: after three questions the newcomer gets three, and
    // answer() writes into the last.
    p.answers.resize(asked_.size());
    players_.push_back(std::move(p));
    nameKeys_.insert(std::move(key));
    joined = players_.back().id;
    // With no points and every question asked so far counting its whole
    // window, the newcomer (the latest to join) is last.
    if (rankedValid_) {
        // The index counts from 0 and the place from 1: the fifth player gets index 4 and place 5.
        ranked_.push_back(players_.size() - 1);
        placeOf_.push_back(static_cast<int>(players_.size()));
    }
    changed(false);
    return JoinResult::Joined;
}

// Pass false only where the ranking kept is still right, as when a connection changes or join()
// has added the last place itself.
void Game::changed(bool reranked) {
    ++version_;
    if (reranked) rankedValid_ = false;
}

Player* Game::find(PlayerId id) {
    // The players stand in the order of their ids.
    const auto it =
        std::lower_bound(players_.begin(), players_.end(), id,
                         [](const Player& p, PlayerId wanted) { return p.id < wanted; });
    // The search stops at the first id not below the wanted one, which is another player's when
    // the wanted one was removed, hence the comparison.
    return it != players_.end() && it->id == id ? &*it : nullptr;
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
    Player* p = find(id);
    // An unchanged state must not raise the version, or views would be built again for nothing.
    if (p == nullptr || p->connected == connected) return;
    p->connected = connected;
    changed(false);
}

bool Game::remove(PlayerId id, TimeMs) {
    Player* found = find(id);
    if (found == nullptr) return false;
    const auto it = players_.begin() + (found - players_.data());
    if (!asked_.empty()) {
        // The counts cover the current question alone, so just the last answer is taken off:
        // choice 2 lowers choiceCounts_[1].
        if (const int c = it->answers.back().choice; c != 0) --choiceCounts_[c - 1];
    }
    // The name is needed here, before the player is moved to removed_.
    nameKeys_.erase(nameKey(it->name));
    changed();
    it->removed = true;
    it->connected = false;
    it->token.clear();
    removed_.push_back(std::move(*it));
    players_.erase(it);
    // This must follow the erase, since the answers are compared with the number of players left:
    // with 3 of 4 having answered, removing the fourth makes it 3 of 3 and closes the question.
    if (phase_ == Phase::Question && everyoneAnswered()) closeQuestion();
    return true;
}

bool Game::start(TimeMs now) {
    if (phase_ != Phase::Lobby || players_.empty()) return false;
    askNextQuestion(now);
    return true;
}

// Draws among the questions not asked yet: of five, with 0 and 3 asked, waiting holds 1, 2 and 4.
// At least one must be left to draw.
void Game::askNextQuestion(TimeMs now) {
    std::vector<int> waiting;
    for (int i = 0; i < static_cast<int>(quiz_.questions.size()); ++i) {
        if (std::find(asked_.begin(), asked_.end(), i) == asked_.end()) waiting.push_back(i);
    }
    asked_.push_back(waiting[drawBelow(random_, waiting.size())]);
    // Each player gets a slot along with the new entry in asked_, so that answers.back() is this
    // question's.
    for (Player& p : players_) p.answers.emplace_back();
    choiceCounts_ = {};
    questionStart_ = now;
    windowMs_ = answerrule::windowMs(quiz_.answerSeconds);
    phase_ = Phase::Question;
    changed();
}

AnswerResult Game::answer(PlayerId id, int questionNumber, int choice, TimeMs now) {
    Player* p = find(id);
    if (choice < 1 || choice > 3) return AnswerResult::BadChoice;
    if (phase_ == Phase::Lobby || p == nullptr) return AnswerResult::Closed;
    // An answer to an earlier question is told so, whatever the phase; Late is kept for the
    // question last asked.
    if (questionNumber != this->questionNumber()) return AnswerResult::OtherQuestion;
    if (phase_ != Phase::Question) return AnswerResult::Late;
    PlayerAnswer& given = p->answers.back();
    if (given.choice != 0) return AnswerResult::Twice;
    const TimeMs elapsed = now - questionStart_;
    // The window may be over before timeUp() has been called, so the time is judged here too.
    if (!answerrule::takenMs(quiz_.answerSeconds, elapsed)) return AnswerResult::Late;
    given.choice = choice;
    // The time is kept for a wrong answer as well, because it counts in breaking ties.
    given.elapsedMs = elapsed;
    if (choice == currentQuestion().correctAnswer) {
        given.points = answerrule::pointsMs(quiz_.answerSeconds, elapsed);
        p->points += given.points;
        ++p->rightAnswers;
    }
    ++choiceCounts_[choice - 1];
    changed();
    if (everyoneAnswered()) closeQuestion();
    return AnswerResult::Taken;
}

bool Game::everyoneAnswered() const {
    // With no players left nobody has answered, so a question whose last player is removed stays
    // open until its time is up.
    return !players_.empty() && answeredCount() == static_cast<int>(players_.size());
}

void Game::closeQuestion() {
    phase_ = Phase::Reveal;
    // The ranking is dropped although no points change: the question just closed now enters
    // everyone's total time.
    changed();
}

bool Game::timeUp(TimeMs now) {
    // The window's last instant already closes it: opened at 10000 with a window of 20000, the
    // question is open at 29999 and closed at 30000.
    if (phase_ != Phase::Question || now - questionStart_ < windowMs_) return false;
    closeQuestion();
    return true;
}

bool Game::next(TimeMs now) {
    if (phase_ == Phase::Reveal) {
        // With 10 questions to ask, the reveal of the ninth leads to the ranking and that of the
        // tenth to the end.
        phase_ = questionNumber() >= questionTotal() ? Phase::End : Phase::Ranking;
        changed(false);
        return true;
    }
    if (phase_ == Phase::Ranking) {
        askNextQuestion(now);
        return true;
    }
    return false;
}

// lastId_ and version_ run on across games, so an id or a version kept from the last game matches
// nothing in the new one.
bool Game::newGame() {
    if (phase_ != Phase::End) return false;
    pin_ = makePin(random_, pin_);
    players_.clear();
    nameKeys_.clear();
    removed_.clear();
    asked_.clear();
    choiceCounts_ = {};
    ++gameNumber_;
    phase_ = Phase::Lobby;
    changed();
    return true;
}

// Needs a question to have been asked: in the lobby asked_ is empty.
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
    // The window may have run out before the question is closed, so the difference is kept from
    // going below 0.
    return std::max<TimeMs>(0, questionStart_ + windowMs_ - now);
}

TimeMs Game::totalAnswerTimeMs(const Player& player) const {
    // The open question is left out, so that answering it does not move anyone before it closes.
    // With windows of 20000, one answer at 4000 and one question missed make 24000.
    const std::size_t closed = asked_.size() - (phase_ == Phase::Question ? 1 : 0);
    TimeMs total = 0;
    for (std::size_t i = 0; i < closed && i < player.answers.size(); ++i) {
        total += player.answers[i].choice != 0 ? player.answers[i].elapsedMs
                                               : answerrule::windowMs(quiz_.answerSeconds);
    }
    return total;
}

void Game::rank() const {
    if (rankedValid_) return;
    struct Entry {
        std::size_t index;
        int points;
        TimeMs timeMs;
    };
    std::vector<Entry> entries;
    entries.reserve(players_.size());
    for (std::size_t i = 0; i < players_.size(); ++i)
        entries.push_back({i, players_[i].points, totalAnswerTimeMs(players_[i])});
    // Ties of points and time go by joining, the order of the indexes.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.points != b.points) return a.points > b.points;
        if (a.timeMs != b.timeMs) return a.timeMs < b.timeMs;
        return a.index < b.index;
    });
    ranked_.resize(entries.size());
    placeOf_.resize(entries.size());
    // ranked_ leads from place to index, placeOf_ from index to place: points of 50, 90 and 70
    // give ranked_ {1, 2, 0} and placeOf_ {3, 1, 2}.
    for (std::size_t place = 0; place < entries.size(); ++place) {
        ranked_[place] = entries[place].index;
        placeOf_[entries[place].index] = static_cast<int>(place) + 1;
    }
    rankedValid_ = true;
}

// The pointers lead into players_, so they hold only until a player joins or is removed.
std::vector<const Player*> Game::ranking() const {
    rank();
    std::vector<const Player*> order;
    order.reserve(ranked_.size());
    for (const std::size_t i : ranked_) order.push_back(&players_[i]);
    return order;
}

int Game::rankOf(PlayerId id) const {
    const Player* p = const_cast<Game*>(this)->find(id);
    if (p == nullptr) return 0;
    rank();
    return placeOf_[static_cast<std::size_t>(p - players_.data())];
}

}  // namespace classroom
