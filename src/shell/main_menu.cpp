/*
 * Runs the main menu and, from its first row, a whole game: the sound question, the choice of a
 * list, the graphics adapter, then play. The menu rows point to play and createMenu, and each
 * returns to the menu when done. Leaving through the confirmed last row ends mainMenu.
 */
#include "shell/main_menu.h"

#include "disk/load_list.h"
#include "game/game.h"
#include "list/question_file.h"
#include "list/question_list.h"
#include "platform/cp437.h"
#include "setup/sound_prompt.h"
#include "shell/create_menu.h"
#include "shell/menu_background.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

void play() {
    soundPrompt();
    // Cleared first so that a name found after loadList means a file was chosen this time, not
    // left from an earlier game.
    listFileName.clear();
    loadList();
    // A file was chosen: play it, unless it brought no question at all.
    if (!listFileName.empty() && listPlayable(listInMemory)) {
        // The adapter is asked for only once there is a list to play; a graphDriver of 0 or less
        // then skips the game.
        chooseAdapter();
        if (graphDriver > 0) playGame();
    }
    // Reached on every path, so the menu comes back without a cursor whether or not a game was
    // played.
    hideCursor();
}

// clang-format off
constexpr MenuRow Rows[] = {
    {"          Gioca"_cp,     "Gioca con un elenco di domande residente su disco (creato con \"creazione\")"_cp, play},
    {"        Creazione"_cp,   "Crea un elenco di domande su disco (da utilizzare in \"gioca\")"_cp,             createMenu},
    {"          Fine"_cp,      "Ritorno al DOS"_cp,                                                              nullptr, RowAsksBack},
};
// clang-format on

}  // namespace

void mainMenu() {
    runBackgroundMenu("║     Z A M O   M E N U     ║"_cp, {25, 10, 55, 16}, Rows, "DOS "_cp);
    clearScreen(charColour1, videoColour1);
    blockCursor();
}
