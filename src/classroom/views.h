// What the pages are sent, as JSON texts (UTF-8; the game's CP437 texts are
// turned into it here, a question's line-break marks into "\n"):
//
//   pupil     the pupil's whole screen: phase, name, points, rank, the open
//             question (with their answer, once given), the right answer
//             after it, the podium at the end
//   welcome   after a join or a rejoin: the token to come back with
//   ack       an answer taken: whether it was right, its points, the total
//   refused   a request refused, with the reason (the page words it), and
//             for a join told to wait, how long (retryMs)
//   removed   the pupil is out: the teacher took them out, or a new game began
//   teacher   the teacher's whole screen: phase, PIN, address, the list's
//             figures, the pupils, the question, the answers' counts, the
//             five best, the podium, the results file
//   count     how many answered the open question so far
#pragma once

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

std::string pupilView(const Game& game, const Player& player, TimeMs now);
// The same with the game's ranking already at hand (a view for every pupil
// at once ranks them once).
std::string pupilView(const Game& game, const Player& player,
                      const std::vector<const Player*>& ranking, TimeMs now);
std::string teacherView(const Game& game, const ClassInfo& info, TimeMs now);
std::string welcomeMessage(const Player& player);
std::string ackMessage(const Game& game, const Player& player);
std::string refusedMessage(std::string_view what, std::string_view reason, TimeMs retryMs = 0);
std::string removedMessage(std::string_view reason);  // "teacher" or "new-game"
std::string countMessage(const Game& game);

std::string_view phaseName(Phase phase);

}  // namespace classroom
