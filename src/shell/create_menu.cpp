#include "shell/create_menu.h"

#include "disk/disk_menu.h"
#include "platform/cp437.h"
#include "platform/random.h"
#include "settings/list_check.h"
#include "settings/settings_dialogs.h"
#include "setup/setup_menu.h"
#include "shell/main_menu.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

const MenuPage& createMenuPage() {
    static const MenuPage page = makeMenuPage({
        {"  Numero Domande In Elenco"_cp,
         "Definisce il numero di domande in elenco (quelle in memoria, da salvare)"_cp},
        {"      Elenco Domande"_cp, "Edita o crea un elenco di domande"_cp},
        {"    Tempo Di Risposta"_cp,
         "Definisce il tempo massimo da dare al giocatore per risondere ad ogni domanda"_cp},
        {"  Numero Domande Da Fare"_cp,
         "Definisce il numero delle domande da fare al giocatore in una partita"_cp},
        {"         Set Up"_cp, "Opzioni di Set-Up"_cp},
        {"         Disco"_cp, "Input/Output su disco e varie funzioni"_cp},
        {"    Controllo Elenco"_cp,
         "Controllo della completezza dell'elenco di domande in memoria"_cp},
        {"     Fine Creazione"_cp, "Termina sezione di creazione e torna al menù principale"_cp},
    });
    return page;
}

}  // namespace

void createMenu() {
    rng::randomize();
    int selection = 1;
    bool done = false;
    do {
        drawMenuBackground();
        openBox(20, 5, 50, 16, charColour4, videoColour4);
        writeTitleBlock("║     C R E A   M E N U     ║"_cp);
        do {
            runMenu(createMenuPage(), 8, 30,
                    selection);  // Escape only puts the bar back on entry 1
        } while (selection == 0);
        switch (selection) {
            case 1:
                askQuestionCount();
                break;
            case 2:
                questionsMenu();
                break;
            case 3:
                askAnswerTime();
                break;
            case 4:
                askQuestionsPerGame();
                break;
            case 5:
                setUpMenu();
                break;
            case 6:
                diskMenu();
                break;
            case 7:
                showListInfo();
                break;
            case 8:
                backPrompt(done, "MAIN"_cp);
                break;
        }
    } while (!done);
}
