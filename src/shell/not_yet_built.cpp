// Screens whose subsystems are still to come: each returns at once, so the
// menus that call them simply come back. Remove an entry when its screen lands.
#include "game/game.h"
#include "setup/sound_prompt.h"

int graphDriver = 0;
int graphMode = 0;

void soundPrompt() {}
void chooseAdapter() {
    graphDriver = 0;
}
void playGame() {}
