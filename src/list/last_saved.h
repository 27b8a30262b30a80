// The list as it was last loaded or saved, so that an end the program did not
// choose writes a recovery file only when the questions in memory differ from
// what was last loaded or saved.
//
// What is compared is what a file keeps: the three numbers and the texts,
// answers and correct answers of the questions counted (characters beyond a
// text's length are not part of it). Loading ("Carica", and the load "Gioca"
// starts with) and saving take a new copy; appending, the editor and the
// dialogs change only the list, so editing back to the saved text leaves
// nothing to keep. Before start-up clears the list, and once "Fine" is
// confirmed, there is nothing to keep at all.
#pragma once

#include <cstdint>

// The list in memory is what a file holds (just loaded, saved whole, or cleared at start-up).
void noteListAsInFile();
// Nothing of the user's is in memory (the start message), or the user chose to end ("Fine").
void noteNothingToKeep();
// Whether the list differs from its copy. Safe in a signal handler: it neither
// allocates nor locks.
bool listDiffersFromFile();

// The game keeps only the whole seconds of the answer time (1550 becomes
// 1500); that is not the author's change, so the copy follows when it held the
// same time as the list.
void setAnswerTimeAsPlayed(std::uint16_t hundredths);
