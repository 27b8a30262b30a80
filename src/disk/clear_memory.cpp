/*
 * Empties the list in memory while a box reports the work, then puts window and cursor back.
 */
#include "disk/clear_memory.h"

#include "list/question_list.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "ui/colours.h"
#include "ui/screen.h"

void clearMemory() {
    const int x = crt::whereX();
    const int y = crt::whereY();
    openBox(10, 10, 50, 15, charColour1, videoColour3);
    writeAt(5, 3, "CANCELLAZIONE MEMORIA IN CORSO"_cp, charColour1, videoColour3);
    writeAt(15, 4, "ATTENDERE..."_cp, charColour1 + 128, videoColour3);
    resetList(listInMemory);
    // Starts further left and is longer than the waiting text, so it covers all of it.
    writeAt(12, 4, "OPERAZIONE ESEGUITA"_cp, charColour1, videoColour3);
    crt::window(1, 1, 80, 25);
    crt::gotoXY(x, y);
}
