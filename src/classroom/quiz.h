// A quiz as the class plays it: the complete questions of one list, in the
// list's order, and the settings of the game made from them. Texts are CP437.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace classroom {

inline constexpr char LineBreak = '\xBA';  // ║ in a question text starts a new line
inline constexpr int DefaultMaxPupils = 300;
inline constexpr int MostMaxPupils = 5000;  // --max-alunni's greatest

struct QuizQuestion {
    int listNumber = 0;  // its number in the list, 1..180
    std::string text;
    std::array<std::string, 3> answers;  // answers 1..3 at [0..2]
    int correctAnswer = 0;               // 1..3
};

struct Quiz {
    std::string listPath;                 // the question file, as it was named
    std::vector<QuizQuestion> questions;  // the complete questions
    std::vector<int> leftOut;             // list numbers of the incomplete ones
    int askCount = 1;                     // questions a game asks, 1..questions.size()
    int answerSeconds = 20;               // the countdown's start, 1..655
    int maxPupils = DefaultMaxPupils;     // pupils a game takes, 1..MostMaxPupils
};

}  // namespace classroom
