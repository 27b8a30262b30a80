// One game of the class, as a state machine that knows no connections:
//
//   Lobby --start--> Question --time up, or every pupil answered--> Reveal
//   Reveal --next--> Ranking --next--> Question      (more questions to ask)
//   Reveal --next--> End --new game--> Lobby          (after the last one)
//
// Pupils join with the PIN and a name (in any phase but End), answer the open
// question once, and come back after a lost connection with their token as
// the same player. Times are the server's own clock, in ms.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "classroom/protocol.h"
#include "classroom/quiz.h"
#include "classroom/secrets.h"
#include "classroom/time_ms.h"
#include "list/answer_rule.h"

namespace classroom {

using PlayerId = int;

struct PlayerAnswer {
    int choice = 0;  // 1..3; 0: none given
    TimeMs elapsedMs = 0;
    int points = 0;
};

struct Player {
    PlayerId id = 0;
    std::string name;   // CP437
    std::string token;  // what the pupil's page keeps to come back
    bool connected = true;
    bool removed = false;  // taken out by the teacher: kept for the results only
    int points = 0;
    int rightAnswers = 0;
    std::vector<PlayerAnswer> answers;  // one a question asked so far, [0] the first
};

enum class JoinResult {
    Joined,
    WrongPin,
    NameEmpty,
    NameTooLong,
    NameBadCharacter,
    NameTaken,
    Full,
    GameOver
};
enum class AnswerResult { Taken, Closed, OtherQuestion, Twice, Late, BadChoice };

class Game {
  public:
    Game(Quiz quiz, Randomness& random);

    Phase phase() const { return phase_; }
    const std::string& pin() const { return pin_; }
    const Quiz& quiz() const { return quiz_; }
    int gameNumber() const { return gameNumber_; }
    // Counts every change to the game: what is built from it (the views)
    // holds while this stays the same.
    std::uint64_t version() const { return version_; }

    JoinResult join(std::string_view pin, std::string_view utf8Name, PlayerId& joined);
    const Player* player(PlayerId id) const;
    const Player* playerWithToken(std::string_view token) const;
    const std::vector<Player>& players() const { return players_; }  // in the order they joined
    void setConnected(PlayerId id, bool connected);
    // Takes a player out of the game: out of the ranking and the counts,
    // their name free again, their token no longer theirs; what they
    // answered is kept, in removedPlayers(), for the results. Closes the
    // question when the others have all answered.
    bool remove(PlayerId id, TimeMs now);
    const std::vector<Player>& removedPlayers() const { return removed_; }  // in the order removed

    bool start(TimeMs now);
    AnswerResult answer(PlayerId id, int questionNumber, int choice, TimeMs now);
    // Closes the open question once its window is over; true when it did.
    bool timeUp(TimeMs now);
    bool next(TimeMs now);
    bool newGame();

    // The question being asked or last asked: its number in the game (1..),
    // how many the game asks, the question itself.
    int questionNumber() const { return static_cast<int>(asked_.size()); }
    int questionTotal() const { return quiz_.askCount; }
    const QuizQuestion& currentQuestion() const;
    const QuizQuestion& askedQuestion(int number) const;  // 1..questionNumber()
    // When the open question's window ends; none outside a question.
    std::optional<TimeMs> deadline() const;
    TimeMs msLeft(TimeMs now) const;
    // Of the current question, kept as answers come and players go.
    int answeredCount() const { return choiceCounts_[0] + choiceCounts_[1] + choiceCounts_[2]; }
    std::array<int, 3> choiceCounts() const { return choiceCounts_; }
    // Players by points, then by the total time of their answers (a question
    // not answered counts its whole window), then by joining. Worked out once
    // for each state of the game: a player who joins is last, and only a
    // change of points, times or players ranks them all again.
    std::vector<const Player*> ranking() const;
    // A player's place in it, 1..; 0 for nobody of the game.
    int rankOf(PlayerId id) const;
    TimeMs totalAnswerTimeMs(const Player& player) const;

  private:
    void askNextQuestion(TimeMs now);
    void closeQuestion();
    bool everyoneAnswered() const;
    Player* find(PlayerId id);
    void changed(bool reranked = true);
    void rank() const;

    Quiz quiz_;
    Randomness& random_;
    Phase phase_ = Phase::Lobby;
    std::string pin_;
    int gameNumber_ = 1;
    std::vector<Player> players_;               // by id, which is the order they joined
    std::unordered_set<std::string> nameKeys_;  // the players' names as they are told apart
    std::vector<Player> removed_;
    PlayerId lastId_ = 0;
    std::vector<int> asked_;  // indexes into quiz_.questions, in the order asked
    TimeMs questionStart_ = 0;
    TimeMs windowMs_ = 0;
    std::array<int, 3> choiceCounts_{};
    std::uint64_t version_ = 0;
    // The ranking as indexes into players_, and each player's place, while
    // rankedValid_ holds.
    mutable std::vector<std::size_t> ranked_;
    mutable std::vector<int> placeOf_;
    mutable bool rankedValid_ = false;
};

}  // namespace classroom
