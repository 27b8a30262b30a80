/*
 * Writes a line about the program's state and blinks a block at its end. The caller waits until
 * the blinking is over; the two fixed messages then go back to normal video.
 */
#include "shell/messages.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "ui/screen.h"

void showProgramMessage(std::string_view text) {
    crt::writeLn();
    crt::textColor(15);
    crt::lowVideo();
    crt::write("Programma "_cp);
    crt::highVideo();
    crt::write("ZAMO"_cp);
    crt::lowVideo();
    crt::write(text);
    crt::highVideo();
    // The block blinks on the message's trailing blank, ever faster: waits of
    // 1000, 500 … 1, 0 ms, each twice (3,988 ms in all).
    int n = 2000;
    do {
        n /= 2;
        // Each write moves the cursor one column on, so this step back returns to the same cell.
        crt::gotoXY(crt::whereX() - 1, crt::whereY());
        crt::write("█"_cp);
        crt::delay(n);
        crt::gotoXY(crt::whereX() - 1, crt::whereY());
        crt::write(' ');
        crt::delay(n);
    } while (n != 0);
}

void showStartMessage() {
    showProgramMessage(" caricato! "_cp);
    crt::normVideo();
}

void showEndMessage() {
    hideCursor();
    showProgramMessage(" terminato! "_cp);
    crt::normVideo();
    normalCursor();
}
