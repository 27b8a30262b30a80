#include "shell/program.h"

#include "disk/clear_memory.h"
#include "list/question_list.h"
#include "list/recovery.h"
#include "shell/connect_menus.h"
#include "shell/credits.h"
#include "shell/main_menu.h"
#include "shell/messages.h"
#include "shell/startup_check.h"
#include "ui/colours.h"
#include "ui/screen.h"

int zamoMain() {
    connectMenus();
    if (!checkGraphicsFiles()) return 0;  // a file is missing: the program ends here
    hideCursor();
    showStartMessage();
    setDefaultColours();
    clearMemory();
    noteListSaved();  // nothing typed yet: nothing to keep on an unexpected end
    noteRecoveryDate();
    joystickOn = false;
    mouseOn = false;
    soundOn = true;
    showTitleScreen();
    mainMenu();
    showEndMessage();
    return 0;
}

std::string keepQuestionsOnUnexpectedEnd(bool& failed) {
    return saveRecoveryList(failed);
}

bool questionsNeedKeeping() {
    return listChangedSinceSaved();
}

static_assert(MaxRecoveryFileNames == MaxRecoveryFiles);

const char* recoveryFileNameForCrash(int index) {
    return recoveryFileName(index).data();  // the names are literals, ended by NUL
}

bool writeQuestionsForCrash(bool (*sink)(const void* record, std::size_t size, void* context),
                            void* context) {
    return forEachRecoveryRecord(sink, context);
}
