// What the questions of a list lack, the rules of "Controllo Elenco" apart
// from its screens.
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

// Question number of list: text or an answer empty (length 0), or no correct answer.
bool isIncomplete(const QuestionList& list, int number);
// "Numero Domande Effettivo": the number of the last complete question of all
// 180 slots of list, 0 when none is complete.
int lastCompleteQuestion(const QuestionList& list);
