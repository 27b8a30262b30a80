// Screens whose subsystems are still to come: each returns at once, so the
// menus that call them simply come back. Remove an entry when its screen lands.
#include "disk/disk_info.h"
#include "game/game.h"
#include "setup/setup_menu.h"
#include "setup/sound_prompt.h"
#include "shell/credits.h"

void showTitleScreen() {}
void showCreditsPanel() {}
void soundPrompt() {}
void playGame() {}
void setUpMenu() {}
void diskInfoMenu() {}
