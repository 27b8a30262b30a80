#include "shell/program.h"

#include "disk/clear_memory.h"
#include "list/last_saved.h"
#include "list/question_file.h"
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
    noteNothingToKeep();                  // nothing of the user's yet
    if (!checkGraphicsFiles()) return 0;  // a file is missing: the program ends here
    hideCursor();
    showStartMessage();
    setDefaultColours();
    clearMemory();
    noteListAsInFile(listInMemory);  // the cleared list: a change from here on is the user's
    noteRecoveryDate();
    joystickOn = false;
    mouseOn = false;
    soundOn = true;
    showTitleScreen();
    mainMenu();
    noteNothingToKeep();  // "Fine" was confirmed
    showEndMessage();
    return 0;
}

bool questionsNeedKeeping() {
    return listDiffersFromFile(listInMemory);
}

static_assert(MaxRecoveryFileNames == MaxRecoveryFiles);

const char* recoveryFileNameForCrash(int index) {
    return recoveryFileName(index).data();  // the names are literals, ended by NUL
}

bool writeQuestionsForCrash(bool (*sink)(const void* record, std::size_t size, void* context),
                            void* context) {
    return forEachRecoveryRecord(listInMemory, sink, context);
}

void noteRecoveryDateNow() {
    noteRecoveryDate();
}

bool isWholeQuestionFileForStart(std::string_view bytes) {
    return isWholeQuestionFile(bytes);
}
