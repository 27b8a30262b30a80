// What the questions of the list in memory lack, the rules of "Controllo
// Elenco" apart from its screens.
#pragma once

#include <array>

#include "list/question_list.h"

// What a question lacks: its text, any of its answers (empty means length 0;
// a text of blanks counts as filled), its correct-answer number (0).
struct MissingParts {
    bool text = false;
    std::array<bool, 3> answers{};
    bool correctAnswer = false;
    bool any() const { return text || answers[0] || answers[1] || answers[2] || correctAnswer; }
};
MissingParts missingParts(const Question& q);

// Text or an answer empty (length 0), or no correct answer.
bool isIncomplete(int number);
// "Numero Domande Effettivo": the number of the last complete question of all
// 180 slots, 0 when none is complete.
int lastCompleteQuestion();
