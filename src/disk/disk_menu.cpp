/*
 * Offers the disk operations on the question list as a menu, each row pairing a label and a help
 * line with the function that does the work.
 */
#include "disk/disk_menu.h"

#include "disk/disk_utilities.h"
#include "disk/load_list.h"
#include "disk/save_list.h"
#include "platform/cp437.h"
#include "ui/menu.h"

// The functions live in the load, save and utilities headers; the row for returning has none. To
// add an entry, add a row here and check that the box, rows 10 to 21, still has room.
void diskMenu() {
    // clang-format off
    static constexpr MenuRow Rows[] = {
        {"  Carica Domande"_cp,       "Carica un elenco di domande da disco in memoria (cancellando quello in memoria)"_cp, loadList},
        {"  Salva  Domande"_cp,       "Salva l'elenco di domande in memoria su disco"_cp,                                    saveList},
        {"  Salva Come..."_cp,        "Salva l'elenco di domande in memoria su disco con un nome diverso"_cp,                saveListAs},
        {"  Accoda a Dom Attuali"_cp, "Carica dopo l'ultima domanda in memoria, un elenco di domande preso da disco"_cp,     appendList},
        {"  Disco Varie"_cp,          "Varie funzioni per il disco"_cp,                                                      diskInfoMenu},
        {"  Ritorno Crea Menu"_cp,    "Ritorno al menù di creazione"_cp},
    };
    // clang-format on
    runMenuLoop({"║       D I S C O       ║"_cp, {36, 10, 62, 21}, Rows});
}
