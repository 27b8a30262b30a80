// The program's list as it was last loaded or saved (one copy, of the list
// the program hands in: its listInMemory), so that an end the program did not
// choose writes a recovery file only when the questions in memory differ from
// what was last loaded or saved.
//
// What is compared is what a file keeps: the three numbers and the texts,
// answers and correct answers of the questions counted (characters beyond a
// text's length are not part of it). Loading ("Carica", and the load "Gioca"
// starts with) and saving take a new copy; appending, the editor and the
// dialogs change only the list, so editing back to the saved text leaves
// nothing to keep. Before start-up clears the list, and once "Fine" is
// confirmed, there is nothing to keep at all; nor while every question
// counted is empty (the list wiped by "Reset Ambiente", or a new one before
// anything is typed).
#pragma once

#include <cstdint>

#include "list/question_list.h"

// list is what a file holds (just loaded, saved whole, or cleared at
// start-up): it becomes the copy.
void noteListAsInFile(const QuestionList& list);
// Nothing of the user's is in memory (the start message), or the user chose to end ("Fine").
void noteNothingToKeep();
// Whether list differs from the copy. Safe in a signal handler: it neither
// allocates nor locks.
bool listDiffersFromFile(const QuestionList& list);

// The game keeps only the whole seconds of list's answer time (1550 becomes
// 1500); that is not the author's change, so the copy follows when it held the
// same time as the list.
void setAnswerTimeAsPlayed(QuestionList& list, std::uint16_t hundredths);
