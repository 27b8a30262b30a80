/*
 * Shows a pending disk error on the bottom row, waits for the user's decision and returns it as a
 * number that ioStep uses to repeat, leave or go on. Cursor, window and attributes are saved
 * before the drawing and put back at the end.
 */
#include "ui/io_error.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "ui/text.h"

std::uint8_t ioErrorPrompt() {
    const int code = dos::ioResult();
    if (code == 0) return 0;
    // The tones sound whatever the sound setting says.
    crt::sound(500);
    const int x = crt::whereX();
    const int y = crt::whereY();
    const crt::Rect win = crt::currentWindow();
    const std::uint8_t attr = crt::textAttr();
    // Row 25 can only be addressed with the whole screen as the window.
    crt::window(1, 1, 80, 25);
    crt::sound(1000);

    crt::gotoXY(5, 25);
    crt::textBackground(4);
    crt::textColor(14 + 128);
    crt::write("ERRORE N. "_cp);
    crt::writeInt(code);
    crt::write(" !!!"_cp);
    const auto piece = [](int ink, std::string_view text) {
        crt::textColor(ink);
        crt::write(text);
    };
    piece(15, "  [R]"_cp);
    piece(7, "iprova, "_cp);
    piece(15, "[A]"_cp);
    piece(7, "bort, "_cp);
    piece(15, "[I]"_cp);
    piece(7, "gnora"_cp);

    crt::gotoXY(x, y);
    crt::sound(2000);
    crt::delay(1000);
    crt::noSound();

    char answer = 0;
    do {
        answer = upCase(static_cast<char>(crt::readKey()));
    } while (answer != 'R' && answer != 'A' && answer != 'I');

    crt::gotoXY(1, 25);
    crt::textColor(7);
    crt::textBackground(4);
    crt::clrEol();

    // The window comes back before the cursor, because gotoXY counts from the window's corner. Row
    // 25 stays blank.
    crt::window(win.x1, win.y1, win.x2, win.y2);
    crt::gotoXY(x, y);
    crt::setTextAttr(attr);
    return answer == 'R' ? 2 : answer == 'A' ? 1 : 0;
}
