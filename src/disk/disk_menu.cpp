#include "disk/disk_menu.h"

#include "disk/disk_utilities.h"
#include "disk/load_list.h"
#include "disk/save_list.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/screen.h"

void diskMenu() {
    static const MenuPage page = makeMenuPage({
        {"  Carica Domande"_cp,
         "Carica un elenco di domande da disco in memoria (cancellando quello in memoria)"_cp},
        {"  Salva  Domande"_cp, "Salva l'elenco di domande in memoria su disco"_cp},
        {"  Salva Come..."_cp,
         "Salva l'elenco di domande in memoria su disco con un nome diverso"_cp},
        {"  Accoda a Dom Attuali"_cp,
         "Carica dopo l'ultima domanda in memoria, un elenco di domande preso da disco"_cp},
        {"  Disco Varie"_cp, "Varie funzioni per il disco"_cp},
        {"  Ritorno Crea Menu"_cp, "Ritorno al menù di creazione"_cp},
    });
    int selection = 1;
    for (;;) {
        openBox(36, 10, 62, 21, charColour4, videoColour4);
        crt::textColor(charColour4);
        writeTitleBlock("║       D I S C O       ║"_cp);
        runMenu(page, 6, 26, selection);
        switch (selection) {
            case 1:
                loadList();
                break;
            case 2:
                saveList();
                break;
            case 3:
                saveListAs();
                break;
            case 4:
                appendList();
                break;
            case 5:
                diskInfoMenu();
                break;
            default:
                return;  // 6, or Escape
        }
    }
}
