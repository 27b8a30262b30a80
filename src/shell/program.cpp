#include "shell/program.h"

#include "list/question_list.h"
#include "shell/credits.h"
#include "shell/main_menu.h"
#include "shell/messages.h"
#include "shell/startup_check.h"
#include "ui/colours.h"
#include "ui/screen.h"

int zamoMain() {
    if (!checkGraphicsFiles()) return 0;  // a file is missing: the program ends here
    hideCursor();
    showStartMessage();
    setDefaultColours();
    clearMemory();
    joystickOn = false;
    mouseOn = false;
    soundOn = true;
    showTitleScreen();
    mainMenu();
    showEndMessage();
    return 0;
}
