// Screens whose subsystems are still to come: each returns at once, so the
// menus that call them simply come back. Remove an entry when its screen lands.
#include "disk/disk_utilities.h"
#include "setup/setup_menu.h"
#include "shell/credits.h"

void showTitleScreen() {}
void showCreditsPanel() {}
void setUpMenu() {}
void diskInfoMenu() {}
