// What the pages are sent, as JSON texts (UTF-8; the game's CP437 texts are
// turned into it here, a question's line-break marks into "\n"):
//
//   pupil     the pupil's whole screen: phase, name, points, rank, the open
//             question (with their answer, once given), the right answer
//             after it, the podium at the end
//   welcome   after a join or a rejoin: the token to come back with
//   ack       an answer taken: whether it was right, its points, the total
//   refused   a request refused: the reason's code, its text for the page,
//             and for a join told to wait, how long (retryMs)
//   removed   the pupil is out: the teacher took them out, or a new game began
//   teacher   the teacher's whole screen: phase, PIN, address, the list's
//             figures, the pupils, the question, the answers' counts, the
//             five best, the podium, the results file
//   count     how many answered the open question so far
//
// A question carries its countdown as the server's clock has it: the
// seconds it shows now (secondsShown) and in how many ms it shows one less
// (nextSecondMs, 0 once it shows 0); the pages count down from there and
// work out nothing of the rule. The points are always the server's.
//
// A view is built when it is sent. What every pupil's view shares (the
// phase, the question, the podium) is written once for each state of the
// game (PupilViewParts), and each pupil's own fields are put in between.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "classroom/game.h"

namespace classroom {

// What the teacher's screen shows besides the game.
struct ClassInfo {
    std::string pupilAddress;  // the address pupils open
    std::string resultsFile;   // the results file's name, once written (UTF-8)
    std::string resultsError;  // why it could not be written (UTF-8), or empty
};

inline constexpr int BestShown = 5;
inline constexpr int PodiumPlaces = 3;

// The parts of a pupil's view that are the same for every pupil, for one
// state of the game (its version).
struct PupilViewParts {
    std::uint64_t version = 0;
    bool built = false;
    std::string head;      // {"type":"pupil","phase":...,"players":N
    std::string question;  // the open question's fields but the clock's, or empty
    std::string tail;      // the right answer, the podium, and the closing brace
};

PupilViewParts pupilViewParts(const Game& game);
std::string pupilView(const PupilViewParts& parts, const Game& game, const Player& player,
                      TimeMs now);
std::string pupilView(const Game& game, const Player& player, TimeMs now);
std::string teacherView(const Game& game, const ClassInfo& info, TimeMs now);
std::string welcomeMessage(const Player& player);
std::string ackMessage(const Game& game, const Player& player);
std::string refusedMessage(std::string_view what, Reason reason, TimeMs retryMs = 0);
std::string removedMessage(std::string_view reason);  // "teacher" or "new-game"
std::string countMessage(const Game& game);

std::string_view phaseName(Phase phase);

}  // namespace classroom
