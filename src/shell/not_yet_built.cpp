// Screens whose subsystems are still to come: each returns at once, so the
// menus that call them simply come back. Remove an entry when its screen lands.
#include "disk/disk_utilities.h"
#include "game/game.h"
#include "setup/setup_menu.h"
#include "setup/sound_prompt.h"
#include "shell/credits.h"

int graphDriver = 0;
int graphMode = 0;

void showTitleScreen() {}
void showCreditsPanel() {}
void soundPrompt() {}
void chooseAdapter() {
    graphDriver = 0;
}
void playGame() {}
void setUpMenu() {}
void diskInfoMenu() {}
