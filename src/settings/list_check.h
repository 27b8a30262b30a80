// "Controllo Elenco": the information screen about the list in memory, then
// the check of every question for missing parts. Both only read the list.
#pragma once

#include <array>

#include "list/question_list.h"

// Shows the information screen, waits for a key, then runs checkList.
void showListInfo();
// The scrolling column of boxes for the incomplete questions; returns after
// Enter on its last line.
void checkList();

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
