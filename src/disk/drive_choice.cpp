/*
 * Asks for a drive in two ways. chooseWorkingDrive takes the whole screen, probes the drives and
 * returns a letter; askDriveLetter writes at the cursor, probes nothing and returns a number. Both
 * ignore keys until an acceptable letter comes.
 */
#include "disk/drive_choice.h"

#include <array>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "ui/text.h"

char chooseWorkingDrive() {
    crt::window(1, 1, 80, 25);
    crt::textColor(15);
    crt::textBackground(4);
    crt::clrScr();
    crt::clrScr();
    crt::writeLn("Attendere: Ricerca drive operativi"_cp);

    // A and B are always offered (a diskette may go in later); the others
    // when they answer with a size.
    std::array<bool, 26> drivesPresent{};
    drivesPresent[0] = drivesPresent[1] = true;
    // The array counts from 0 and DOS from 1: d = 2 is drive C, asked for as 3.
    for (int d = 2; d < 26; ++d) drivesPresent[d] = dos::diskSize(d + 1) > 0;

    crt::clrScr();
    crt::gotoXY(27, 2);
    crt::writeLn("CAMBIO DISK DRIVE DI LAVORO:"_cp);
    crt::gotoXY(10, 5);
    crt::write("Disk Drive operativi: "_cp);
    for (int d = 0; d < 26; ++d) {
        if (!drivesPresent[d]) continue;
        crt::write(static_cast<char>('A' + d));
        crt::write(',');
    }
    // Steps back onto the comma after the last letter and blanks it. There is always one, as A and
    // B are always listed.
    crt::gotoXY(crt::whereX() - 1, crt::whereY());
    crt::write(' ');
    crt::writeLn();
    crt::writeLn();
    crt::writeLn("                   Scegli il drive su cui lavorare"_cp);
    crt::writeLn("           premendo il tasto con la lettera corrispondente"_cp);

    for (;;) {
        const char c = upCase(static_cast<char>(crt::readKey()));
        // The range test must come first, since it keeps the index within the array.
        if (c >= 'A' && c <= 'Z' && drivesPresent[c - 'A']) return c;
    }
}

// 'C' gives 3, the numbering the dos functions take.
int askDriveLetter() {
    crt::writeLn("Batti la lettera del drive voluto."_cp);
    crt::writeLn("          (Da A a F)."_cp);
    char c = 0;
    do {
        c = upCase(static_cast<char>(crt::readKey()));
    } while (c < 'A' || c > 'F');
    crt::writeLn();
    crt::writeLn();
    crt::write("Drive:"_cp);
    crt::write(c);
    crt::writeLn();
    return c - 'A' + 1;
}
