// Clearing the list in memory, with its box.
#pragma once

// "CANCELLAZIONE MEMORIA IN CORSO": the list back to a new one (resetList),
// shown in a box that stays; the window and the cursor as they were.
void clearMemory();
