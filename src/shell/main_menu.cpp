#include "shell/main_menu.h"

#include "disk/load_list.h"
#include "game/game.h"
#include "list/question_file.h"
#include "list/question_list.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/random.h"
#include "setup/sound_prompt.h"
#include "shell/create_menu.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

const MenuPage& mainMenuPage() {
    static const MenuPage page = makeMenuPage({
        {"          Gioca"_cp,
         "Gioca con un elenco di domande residente su disco (creato con \"creazione\")"_cp},
        {"        Creazione"_cp,
         "Crea un elenco di domande su disco (da utilizzare in \"gioca\")"_cp},
        {"          Fine"_cp, "Ritorno al DOS"_cp},
    });
    return page;
}

void play() {
    soundPrompt();
    listFileName.clear();
    loadList();
    // A file was chosen: play it, unless it brought no question at all.
    if (!listFileName.empty() && listPlayable()) {
        chooseAdapter();
        if (graphDriver > 0) playGame();
    }
    hideCursor();
}

}  // namespace

void drawMenuBackground() {
    clearScreen(videoColour3, videoColour2);
    for (int i = 0; i < 20; ++i) {
        const int column = rng::random(78) + 2;
        const int row = rng::random(23) + 2;
        const char symbol = backgroundSymbols[rng::random(8)];
        crt::gotoXY(column, row);
        crt::write(symbol);
    }
}

void mainMenu() {
    rng::randomize();
    int selection = 1;
    bool quit = false;
    do {
        drawMenuBackground();
        openBox(25, 10, 55, 16, charColour4, videoColour4);
        writeTitleBlock("║     Z A M O   M E N U     ║"_cp);
        do {
            runMenu(mainMenuPage(), 3, 30, selection);  // Escape only puts the bar back on "Gioca"
        } while (selection == 0);
        switch (selection) {
            case 1:
                play();
                break;
            case 2:
                createMenu();
                break;
            case 3:
                backPrompt(quit, "DOS "_cp);
                break;
        }
    } while (!quit);
    clearScreen(charColour1, videoColour1);
    blockCursor();
}
