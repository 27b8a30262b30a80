// "Controllo Elenco": the information screen about the list in memory, then
// the check of every question for missing parts (list/missing_parts.h). Both
// only read the list.
#pragma once

#include "list/missing_parts.h"

// Shows the information screen, waits for a key, then runs checkList.
void showListInfo();
// The scrolling column of boxes for the incomplete questions; returns after
// Enter on its last line.
void checkList();
