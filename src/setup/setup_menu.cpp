/*
 * Runs the set-up menu and the monitor menu below it, each from a constant table handed to
 * runMenuLoop. A row joins a label and a help text to the function it starts, and the last row of
 * each table has no function and is the way back. monitorMenu is itself started from a row of
 * setUpMenu, so the two loops nest.
 */
#include "setup/setup_menu.h"

#include "disk/clear_memory.h"
#include "list/question_list.h"
#include "platform/cp437.h"
#include "setup/device_menu.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/prompts.h"

namespace {

// Declining keeps the memory, yet the menu is left all the same, because RowLeavesAfter belongs to
// the row and the answer is not passed back.
void resetEnvironment() {
    if (confirmPrompt()) clearMemory();
}

// Only the monitor and device rows come back here; the rest return to the
// create menu.
// clang-format off
constexpr MenuRow SetUpRows[] = {
    {"      Monitor"_cp,      "Definisce monitor colori/monocromatico"_cp,                                  monitorMenu},
    {"      Device"_cp,       "Definizione dei device per scelta opzioni nel menù"_cp,                      deviceMenu},
    {"  Colori Default"_cp,   "Ripristina i colori di default"_cp,                                          setDefaultColours, RowLeavesAfter},
    {"  Reset Ambiente"_cp,   "Cancella tutte le domande in memoria e le altre condizioni dell'elenco"_cp, resetEnvironment,  RowLeavesAfter},
    {" Ritorno Crea Menu"_cp, "Ritorno al menù di creazione"_cp},
};

constexpr MenuRow MonitorRows[] = {
    {"      Colori"_cp,        "Definisce i colori di caratteri e sfondo"_cp, chooseColours},
    {"   Monocromatico"_cp,    "Setta il video monocromatico"_cp,             setMonochromeColours},
    {" Ritorno SetUp Menu"_cp, "Ritorno al menù Set-Up"_cp},
};
// clang-format on

}  // namespace

void setUpMenu() {
    runMenuLoop({"║    S E T - U P    ║"_cp, SetUpBox, SetUpRows});
}

void monitorMenu() {
    runMenuLoop({"║   M O N I T O R   ║"_cp, SetUpBox, MonitorRows});
}
