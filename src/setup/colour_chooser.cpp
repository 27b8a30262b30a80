// The colour chooser: sixteen rows of colour samples, the slot's value marked
// "<==", arrows that the cursor keys move, Enter to take the colour.
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "setup/setup_menu.h"
#include "ui/colours.h"
#include "ui/screen.h"

void chooseColours() {
    clearScreen(charColour1, videoColour1);
    // Each slot is read when its chooser draws, so a slot just chosen already
    // colours the next chooser.
    chooseColour(charColour1, "Colore Carattere 1"_cp);
    chooseColour(charColour2, "Colore Carattere 2"_cp);
    chooseColour(charColour3, "Colore Carattere 3"_cp);
    chooseColour(charColour4, "Colore Carattere 4"_cp);
    chooseColour(videoColour1, "Colore Video 1"_cp);
    chooseColour(videoColour2, "Colore Video 2"_cp);
    chooseColour(videoColour3, "Colore Video 3"_cp);
    chooseColour(videoColour4, "Colore Video 4"_cp);
}

void chooseColour(int& slot, std::string_view label) {
    crt::clrScr();  // in the colours in force
    for (int c = 0; c <= 15; ++c) {
        crt::gotoXY(2, c + 1);
        crt::textColor(c);
        crt::write("█████"_cp);
        crt::textBackground(c);
        crt::write("     ");
        if (c == slot) writeAt(13, c + 1, "<=="_cp, charColour1 + 128, videoColour1);
    }
    crt::textColor(charColour1);
    crt::textBackground(videoColour1);
    crt::writeLn();
    crt::write(" CaratVideo"_cp);
    crt::writeLn();
    crt::writeLn();
    crt::writeLn();
    crt::write("Scegli il colore per il "_cp);
    crt::write(label);
    crt::writeLn();

    int v = slot;
    std::uint8_t code = 0;
    do {
        writeAt(1, v + 1, "►"_cp, charColour1, videoColour1);
        writeAt(12, v + 1, "◄"_cp, charColour1, videoColour1);
        code = crt::readKey();
        writeAt(1, v + 1, " ", charColour1, videoColour1);
        writeAt(12, v + 1, " ", charColour1, videoColour1);
        if (code == 0) {
            code = crt::readKey();
            if (code == scan::Up) --v;
            if (code == scan::Down) ++v;
        }
        if (v == 16) v = 0;
        if (v < 0) v = 15;
    } while (code != key::Enter);
    slot = v;
}
