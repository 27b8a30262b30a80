#include "setup/setup_menu.h"

#include "disk/clear_memory.h"
#include "list/question_list.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "setup/device_menu.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

void openSetUpBox(std::string_view title) {
    openBox(33, 11, 55, 19, charColour4, videoColour4);
    crt::textColor(charColour4);
    writeTitleBlock(title);
}

}  // namespace

void setUpMenu() {
    static const MenuPage page = makeMenuPage({
        {"      Monitor"_cp, "Definisce monitor colori/monocromatico"_cp},
        {"      Device"_cp, "Definizione dei device per scelta opzioni nel menù"_cp},
        {"  Colori Default"_cp, "Ripristina i colori di default"_cp},
        {"  Reset Ambiente"_cp,
         "Cancella tutte le domande in memoria e le altre condizioni dell'elenco"_cp},
        {" Ritorno Crea Menu"_cp, "Ritorno al menù di creazione"_cp},
    });
    int selection = 1;
    do {
        openSetUpBox("║    S E T - U P    ║"_cp);
        runMenu(page, 5, 22, selection);
        switch (selection) {
            case 1:
                monitorMenu();
                break;
            case 2:
                deviceMenu();
                break;
            case 3:
                setDefaultColours();
                break;
            case 4:
                if (confirmPrompt()) clearMemory();
                break;
        }
        // Only the monitor and device menus come back here; the rest return
        // to the create menu.
    } while (selection == 1 || selection == 2);
}

void monitorMenu() {
    static const MenuPage page = makeMenuPage({
        {"      Colori"_cp, "Definisce i colori di caratteri e sfondo"_cp},
        {"   Monocromatico"_cp, "Setta il video monocromatico"_cp},
        {" Ritorno SetUp Menu"_cp, "Ritorno al menù Set-Up"_cp},
    });
    int selection = 1;
    do {
        openSetUpBox("║   M O N I T O R   ║"_cp);
        runMenu(page, 3, 22, selection);
        if (selection == 1) chooseColours();
        if (selection == 2) setMonochromeColours();
    } while (selection != 3 && selection != 0);
}
