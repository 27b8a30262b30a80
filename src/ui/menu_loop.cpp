// A whole menu: box, title and rows drawn afresh on every pass, the chosen
// row's action, and the rules for coming back.
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui/screen.h"

void runMenuLoop(const Menu& menu) {
    const MenuBox& box = menu.box;
    const int width = box.x2 - box.x1;  // one cell of box colour each side of the bar
    int selection = 1;
    for (;;) {
        if (menu.background) menu.background();
        openBox(box.x1, box.y1, box.x2, box.y2, charColour4, videoColour4);
        writeTitleBlock(menu.title);
        runMenu(menu.rows, width, selection);
        // Escape calls the engine again at once, without drawing anything anew.
        while (selection == 0 && (menu.flags & MenuEscapeStays))
            runMenu(menu.rows, width, selection);
        if (selection == 0) {
            if (menu.flags & MenuHidesCursor) hideCursor();
            return;
        }
        const MenuRow& row = menu.rows[selection - 1];
        if (row.flags & RowShowsCursor) blockCursor();
        if (row.action) row.action();
        if (menu.flags & MenuHidesCursor) hideCursor();
        if (row.flags & RowAsksBack) {
            bool confirmed = false;
            backPrompt(confirmed, menu.backTarget);
            if (confirmed) return;
        } else if (!row.action || (row.flags & RowLeavesAfter)) {
            return;
        }
    }
}
