/*
 * Shows figures about the list in memory, then walks its questions and reports the missing parts
 * of each incomplete one. showListInfo fills its screen, waits for a key and hands over to
 * checkList. The walk is steered by one key value kept from question to question: Space pauses or
 * steps, Esc stops. The report depends on the cursor row, since each pass starts one row up and
 * the lines it writes decide what the next pass overwrites.
 */
#include "settings/list_check.h"

#include <string>

#include "list/question_list.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace {

// Pads to two cells to keep the box frame aligned: 7 becomes " 7" and 12 stays "12". A longer
// number is kept whole, and the size test keeps the unsigned subtraction from wrapping.
std::string twoWide(int n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), ' ');
    return digits;
}

// Joins CP437 pieces into one line.
template <class... Parts>
std::string concat(const Parts&... parts) {
    std::string out;
    (out.append(std::string_view(parts)), ...);
    return out;
}

void infoLine(std::string_view label, std::string_view value) {
    crt::write(std::string(22, ' '));
    crt::write(label);
    crt::writeLn(value);
}

// Both screens: cleared in charColour1 on videoColour3, their title on rows 2 to 4.
void drawTitle(int column, std::string_view firstWord) {
    clearScreen(charColour1, videoColour3);
    crt::writeLn();
    writeLineAt(column, firstWord);
    writeLineAt(30, "SULL'ELENCO DI DOMANDE"_cp);
    writeLineAt(36, "IN MEMORIA"_cp);
}

}  // namespace

void showListInfo() {
    drawTitle(35, "INFORMAZIONI"_cp);
    crt::writeLn();
    crt::writeLn();
    crt::writeLn();
    infoLine("         Numero Versione: "_cp, programBanner.substr(6, 1));
    infoLine("      Nome del Zamo-File: "_cp, listFileName);
    // This label is 20 cells wide where the others have 26, so "Data: " in the fallback fills the
    // gap and "Sconosciuta" starts in the value column.
    infoLine("          Creato in "_cp, listDate.empty() ? "Data: Sconosciuta"_cp : listDate);
    infoLine("           Dal Programma: "_cp, std::string_view(listCreator).substr(0, 10));
    crt::writeLn();
    infoLine("  Numero Domande Massimo: "_cp, std::to_string(MaxQuestions));
    crt::writeLn();
    infoLine("  Numero Domande Attuale: "_cp, std::to_string(questionCount));
    crt::writeLn();
    infoLine("Numero Domande Effettivo: "_cp, std::to_string(lastCompleteQuestion(listInMemory)));
    writeAt(24, 25, "Premi un tasto per la diagnostica"_cp, charColour1, videoColour3);
    crt::readKey();
    checkList();
}

void checkList() {
    drawTitle(37, "DIAGNOSI"_cp);
    crt::writeLn();
    writeLineAt(23, "Tasti: Spazio=pausa;  Esc=interrompe"_cp);
    crt::writeLn();
    writeLineAt(27, "Premi un tasto per iniziare"_cp);
    crt::readKey();

    const std::string indent(18, ' ');
    int n = 1;
    bool incompleteSeen = false;
    int key = -1;  // none read yet
    crt::writeLn();
    crt::writeLn();
    while (n <= questionCount && key != key::Esc) {
        if (soundOn) crt::sound(100);
        // A complete question's header is overwritten by the next one.
        crt::gotoXY(1, crt::whereY() - 1);
        crt::writeLn(
            concat(indent, "┌───────────────DOMANDA "_cp, twoWide(n), "────────────────┐"_cp));
        const MissingParts missing = missingParts(questions[n]);
        if (missing.text)
            crt::writeLn(concat(indent, "│ Manca il testo della domanda            │"_cp));
        for (int j = 1; j <= 3; ++j) {
            if (missing.answers[j - 1]) {
                crt::writeLn(concat(indent, "│ Manca la risposta "_cp, twoWide(j),
                                    "                    │"_cp));
            }
        }
        if (missing.correctAnswer)
            crt::writeLn(concat(indent, "│ Manca il numero della risposta corretta │"_cp));
        // The tone has to stop before the keys are read, because the pause below blocks and would
        // leave it sounding.
        if (soundOn) crt::noSound();
        if (crt::keyPressed()) key = crt::readKey();
        // key keeps its value between passes: after a second Space the next pass waits here again
        // even with no new key pressed, while another key resumes the run and Esc ends it.
        if (key == key::Space) key = crt::readKey();  // the pause: one more question per space
        incompleteSeen = incompleteSeen || isIncomplete(listInMemory, n);
        if (isIncomplete(listInMemory, n)) {
            // This extra line makes up for the step up at the top of the loop, which would
            // otherwise put the next header over the last missing part.
            crt::writeLn();
            if (key != key::Space) {
                if (soundOn) {
                    beep(100, 100);
                } else {
                    crt::delay(110);
                }
            }
        }
        ++n;
    }
    // Removes the row the next header would have taken: the header of a complete last question, or
    // the blank row after an incomplete one.
    crt::gotoXY(17, crt::whereY() - 1);
    crt::delLine();
    if (key == key::Esc) {
        writeLineAt(26, ">>> OPERAZIONE ABORTITA <<<"_cp);
        beep(1000, 1000);
    } else if (incompleteSeen) {
        writeLineAt(1, concat(indent, "└─────────────────────────────────────────┘"_cp));
        writeLineAt(27, ">>> ELENCO TERMINATO <<<"_cp);
    } else {
        crt::write("*** NESSUN ERRORE NELLE DOMANDE DA 1 A "_cp);
        crt::writeInt(questionCount);
        crt::writeLn(" ***"_cp);
    }
    crt::writeLn();
    writeAt(24, 25, "Premi Enter per tornare al menu"_cp, charColour1, videoColour3);
    while (crt::readKey() != key::Enter) {
    }
}
