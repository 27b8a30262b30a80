// "Controllo Elenco": the information screen about the list in memory, then
// the check of every question for missing parts. Both only read the list.
#pragma once

// Shows the information screen, waits for a key, then runs checkList.
void showListInfo();
// The scrolling column of boxes for the incomplete questions; returns after
// Enter on its last line.
void checkList();

// Text or an answer empty (length 0), or no correct answer.
bool isIncomplete(int number);
// "Numero Domande Effettivo": the number of the last complete question of all
// 180 slots, 0 when none is complete.
int lastCompleteQuestion();
