/*
 * Puts up the hub of the creation side from a constant table. Each entry of Rows pairs a label and
 * a hint with the function that does the work, and createMenu hands the table to
 * runBackgroundMenu, which runs the menu. The last row has a null function and RowAsksBack
 * instead: its confirmed prompt is the way back to the caller.
 */
#include "shell/create_menu.h"

#include "disk/disk_menu.h"
#include "platform/cp437.h"
#include "settings/list_check.h"
#include "settings/settings_dialogs.h"
#include "setup/setup_menu.h"
#include "shell/menu_background.h"
#include "ui/menu.h"

namespace {

// clang-format off
constexpr MenuRow Rows[] = {
    {"  Numero Domande In Elenco"_cp, "Definisce il numero di domande in elenco (quelle in memoria, da salvare)"_cp,      askQuestionCount},
    {"      Elenco Domande"_cp,       "Edita o crea un elenco di domande"_cp,                                             questionsMenu},
    {"    Tempo Di Risposta"_cp,      "Definisce il tempo massimo da dare al giocatore per risondere ad ogni domanda"_cp, askAnswerTime},
    {"  Numero Domande Da Fare"_cp,   "Definisce il numero delle domande da fare al giocatore in una partita"_cp,         askQuestionsPerGame},
    {"         Set Up"_cp,            "Opzioni di Set-Up"_cp,                                                             setUpMenu},
    {"         Disco"_cp,             "Input/Output su disco e varie funzioni"_cp,                                        diskMenu},
    {"    Controllo Elenco"_cp,       "Controllo della completezza dell'elenco di domande in memoria"_cp,                 showListInfo},
    {"     Fine Creazione"_cp,        "Termina sezione di creazione e torna al menù principale"_cp,                       nullptr, RowAsksBack},
};
// clang-format on

}  // namespace

// Returns only once the back prompt is confirmed; "MAIN" is the target that prompt names, four
// characters like the "DOS " of the main menu.
void createMenu() {
    runBackgroundMenu("║     C R E A   M E N U     ║"_cp, {20, 5, 50, 16}, Rows, "MAIN"_cp);
}
