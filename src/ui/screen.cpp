/*
 * Draws on the text screen through the crt calls, which share one window, colour pair and cursor.
 * Coordinates count from the current window, so the order of calls matters: openBox leaves its own
 * window in force, and the title block and lines written next land inside it. The help line alone
 * puts window and cursor back.
 */
#include "ui/screen.h"

#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/speaker.h"
#include "ui/colours.h"

void writeAt(int column, int row, std::string_view text, int ink, int paper) {
    crt::textColor(ink);
    crt::textBackground(paper);
    crt::gotoXY(column, row);
    crt::write(text.substr(0, 255));
}

void writeLineAt(int column, std::string_view text) {
    crt::gotoXY(column, crt::whereY());
    crt::writeLn(text);
}

void clearScreen(int ink, int paper) {
    crt::window(1, 1, 80, 25);
    crt::textBackground(paper);
    crt::textColor(ink);
    crt::clrScr();
}

// The shorter side sets the number of rings. Box 32,10 to 43,14 has dx 11 and dy 4, so n is 4 and
// the steps are 2 and 1: first 36,12 to 39,12, then 34,11 to 41,13, then the full box.
void openBox(int x1, int y1, int x2, int y2, int ink, int paper) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int n = dx >= dy ? dy : dx;
    const int stepX = n > 0 ? dx / n : 0;
    const int stepY = n > 0 ? dy / n : 0;
    crt::textBackground(paper);
    crt::textColor(ink);
    // The box grows from its middle, one ring every 20 ms.
    for (int k = n / 2; k >= 1; --k) {
        crt::window(x1 + stepX * k, y1 + stepY * k, x2 - stepX * k, y2 - stepY * k);
        crt::clrScr();
        crt::delay(20);
    }
    crt::window(x1 + 2, y1 + 1, x2 + 2, y2 + 1);
    crt::textBackground(0);
    crt::clrScr();
    crt::window(x1, y1, x2, y2);
    crt::textBackground(paper);
    crt::textColor(ink);
    crt::clrScr();
    // One row taller than the box: the last corner moves the cursor into the
    // spare row instead of scrolling the frame away.
    crt::window(x1, y1, x2, y2 + 1);
    // A row is dx + 1 cells, exactly the window's width, so the single string wraps by itself into
    // dy + 1 rows.
    std::string frame = "┌"_cp[0] + std::string(dx - 1, "─"_cp[0]) + "┐"_cp[0];
    const std::string inner = "│"_cp[0] + std::string(dx - 1, ' ') + "│"_cp[0];
    for (int row = 1; row < dy; ++row) frame += inner;
    frame += "└"_cp[0] + std::string(dx - 1, "─"_cp[0]) + "┘"_cp[0];
    crt::write(frame);
    crt::gotoXY(1, 1);
}

void writeBright(std::string_view text) {
    crt::highVideo();
    crt::write(text);
    crt::lowVideo();
}

void writeTitleBlock(std::string_view title) {
    const std::size_t inner = title.size() >= 2 ? title.size() - 2 : 0;
    writeLineAt(2, "╔"_cp[0] + std::string(inner, "═"_cp[0]) + "╗"_cp[0]);
    writeLineAt(2, title);
    writeLineAt(2, "╚"_cp[0] + std::string(inner, "═"_cp[0]) + "╝"_cp[0]);
}

// The window has to be restored before the cursor, whose position counts inside it; the help
// colours stay set. Ten characters start in column 35.
void showHelpLine(std::string_view text) {
    text = text.substr(0, 79);  // never column 80 of the last row: it would scroll
    const int x = crt::whereX();
    const int y = crt::whereY();
    const crt::Rect win = crt::currentWindow();
    crt::window(1, 1, 80, 25);
    crt::gotoXY(1, 25);
    crt::textColor(charColour4);
    crt::textBackground(videoColour4);
    crt::clrEol();
    crt::gotoXY((81 - static_cast<int>(text.size())) / 2, 25);
    crt::write(text);
    crt::window(win.x1, win.y1, win.x2, win.y2);
    crt::gotoXY(x, y);
}

void beep(int hz, int durationMs) {
    if (!soundOn) return;
    crt::sound(hz);
    crt::delay(durationMs);
    crt::noSound();
}

void hideCursor() {
    bios::setCursorType(bios::CursorHidden);
}
void blockCursor() {
    bios::setCursorType(bios::CursorBlock);
}
void normalCursor() {
    bios::setCursorType(bios::CursorUnderline);
}
