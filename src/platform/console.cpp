/*
 * Keeps one screen in memory together with a window, a cursor and an attribute; text output
 * changes them and hosts read them back. Characters reach the cells through putGlyph, which wraps
 * and hands over to lineFeed and scrollUp, while the clear and line operations work on the cells
 * directly. The cursor is stored relative to the window, so cell indexes add the window's corner
 * and turn 1-based coordinates into 0-based ones. Operations that alter cells or cursor raise a
 * generation counter, by which a host can tell that it must redraw.
 */
#include "platform/console.h"

#include "platform/host.h"
#include "platform/keyboard.h"

namespace crt {
namespace {

struct Console {
    Screen cells{};
    Rect win{1, 1, Columns, Rows};
    int x = 1, y = 1;  // cursor, relative to the window
    std::uint8_t attr = NormalAttribute;
    std::uint64_t generation = 1;
};
Console con;

void changed() {
    ++con.generation;
}

int windowWidth() {
    return con.win.x2 - con.win.x1 + 1;
}
int windowHeight() {
    return con.win.y2 - con.win.y1 + 1;
}

// Takes screen coordinates, both ends included. Blanks carry the current attribute, so a cleared
// area shows the current background.
void fillRow(int screenY, int fromX, int toX) {
    for (int sx = fromX; sx <= toX; ++sx) con.cells[screenY - 1][sx - 1] = Cell{' ', con.attr};
}

// Rows fromY..toY of the window (window-relative) move up by one; the last
// becomes blank.
void scrollUp(int fromY, int toY) {
    // Copies from the top down, so a row is read before it is overwritten; with fromY equal to toY
    // nothing moves and the row is just blanked.
    for (int wy = fromY; wy < toY; ++wy) {
        for (int sx = con.win.x1; sx <= con.win.x2; ++sx) {
            con.cells[con.win.y1 + wy - 2][sx - 1] = con.cells[con.win.y1 + wy - 1][sx - 1];
        }
    }
    fillRow(con.win.y1 + toY - 1, con.win.x1, con.win.x2);
}

void lineFeed() {
    if (con.y < windowHeight()) {
        ++con.y;
    } else {
        scrollUp(1, windowHeight());
    }
}

void putGlyph(std::uint8_t ch) {
    // Both coordinates are 1-based, hence the 2: window corner (10, 5) and cursor (3, 1) give
    // cells[4][11].
    con.cells[con.win.y1 + con.y - 2][con.win.x1 + con.x - 2] = Cell{ch, con.attr};
    // Wrapping before returning keeps x within 1..windowWidth(), which the index arithmetic above
    // relies on.
    if (++con.x > windowWidth()) {
        con.x = 1;
        lineFeed();
    }
}

}  // namespace

void window(int x1, int y1, int x2, int y2) {
    if (x1 < 1 || y1 < 1 || x2 > Columns || y2 > Rows || x1 > x2 || y1 > y2) return;
    con.win = {x1, y1, x2, y2};
    // The old position could lie outside a smaller window, so the cursor goes home; cells and
    // attribute stay as they are.
    con.x = con.y = 1;
    changed();
}

void gotoXY(int x, int y) {
    if (x < 1 || y < 1 || x > windowWidth() || y > windowHeight()) return;
    con.x = x;
    con.y = y;
    changed();
}

int whereX() {
    return con.x;
}
int whereY() {
    return con.y;
}
Rect currentWindow() {
    return con.win;
}

void textColor(int ink) {
    int value = ink & 0xFF;
    if (value > 15) value = (value & 0x0F) | 0x80;
    // Bits 4-6 keep the background while ink and blink are replaced: ink 20 becomes 0x84, so
    // attribute 0x17 turns into 0x94.
    con.attr = static_cast<std::uint8_t>((con.attr & 0x70) | value);
}
void textBackground(int paper) {
    con.attr = static_cast<std::uint8_t>((con.attr & 0x8F) | ((paper & 0x07) << 4));
}
void highVideo() {
    con.attr |= 0x08;
}
void lowVideo() {
    con.attr &= 0xF7;
}
void normVideo() {
    con.attr = NormalAttribute;
}
std::uint8_t textAttr() {
    return con.attr;
}
void setTextAttr(std::uint8_t attr) {
    con.attr = attr;
}

void clrScr() {
    for (int sy = con.win.y1; sy <= con.win.y2; ++sy) fillRow(sy, con.win.x1, con.win.x2);
    con.x = con.y = 1;
    changed();
}

void clrEol() {
    fillRow(con.win.y1 + con.y - 1, con.win.x1 + con.x - 1, con.win.x2);
    changed();
}

void delLine() {
    scrollUp(con.y, windowHeight());
    changed();
}

void insLine() {
    // Runs from the bottom up, the reverse of scrollUp, so a row is copied down before its own
    // content is replaced.
    for (int wy = windowHeight(); wy > con.y; --wy) {
        for (int sx = con.win.x1; sx <= con.win.x2; ++sx) {
            con.cells[con.win.y1 + wy - 2][sx - 1] = con.cells[con.win.y1 + wy - 3][sx - 1];
        }
    }
    fillRow(con.win.y1 + con.y - 1, con.win.x1, con.win.x2);
    changed();
}

void write(std::string_view cp437Text) {
    for (const char c : cp437Text) putGlyph(static_cast<std::uint8_t>(c));
    // putGlyph leaves the counter alone, so a whole string costs a single bump.
    changed();
}

void write(char ch) {
    write(std::string_view(&ch, 1));
}

void writeInt(long value, int width) {
    std::string digits = std::to_string(value);
    // The sign counts toward the width: -42 in width 5 gets two blanks, and a longer number is
    // written whole.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
    write(digits);
}

void writeLn(std::string_view cp437Text) {
    write(cp437Text);
    // A text that ends exactly at the right edge has already wrapped, so this line feed leaves an
    // empty row.
    con.x = 1;
    lineFeed();
    changed();
}

std::string readLn(int maxLength) {
    std::string line;
    for (;;) {
        const std::uint8_t code = readKey();
        // Zero announces a second code, which must be consumed here or the next pass would take it
        // for a typed character.
        if (code == 0) {
            readKey();  // an extended key has no place in a line
        } else if (code == key::Enter) {
            break;
        } else if (code == key::Backspace) {
            if (line.empty()) continue;
            line.pop_back();
            // Steps back onto the erased character, over a wrap if needed: in an 80-column window
            // (1, 2) becomes (80, 1). Drawing the blank moves the cursor forward again, so the
            // same step is repeated after it.
            if (con.x > 1) {
                --con.x;
            } else if (con.y > 1) {
                --con.y;
                con.x = windowWidth();
            }
            putGlyph(' ');
            if (con.x > 1) {
                --con.x;
            } else if (con.y > 1) {
                --con.y;
                con.x = windowWidth();
            }
            changed();
        } else if (code >= 32 && code != 127 && static_cast<int>(line.size()) < maxLength) {
            line += static_cast<char>(code);
            write(static_cast<char>(code));
        }
    }
    writeLn();
    return line;
}

const Screen& screen() {
    return con.cells;
}
Cell cellAt(int x, int y) {
    return con.cells[y - 1][x - 1];
}

std::string rowText(int y) {
    std::string out;
    for (const Cell& c : con.cells[y - 1]) out += static_cast<char>(c.ch);
    return out;
}

int screenCursorX() {
    return con.win.x1 + con.x - 1;
}
int screenCursorY() {
    return con.win.y1 + con.y - 1;
}
std::uint64_t generation() {
    return con.generation;
}
void bumpGeneration() {
    changed();
}

void reset() {
    // The counter survives the reset and grows, since restarting at 1 could match a value a host
    // has already seen.
    const std::uint64_t gen = con.generation;
    con = Console{};
    con.generation = gen + 1;
}

}  // namespace crt

namespace bios {
namespace {
std::uint16_t cursorShape = CursorUnderline;
bool graphics = false;
std::uint16_t equipment = 0;
}  // namespace

void setCursorType(std::uint16_t shape) {
    cursorShape = shape;
    crt::bumpGeneration();
}
std::uint16_t cursorType() {
    return cursorShape;
}
int videoMode() {
    return graphics ? 0x12 : 3;
}
int videoColumns() {
    return 80;
}
bool graphicsMode() {
    return graphics;
}
void setGraphicsMode(bool on) {
    graphics = on;
    crt::bumpGeneration();
}
std::uint16_t equipmentWord() {
    return equipment;
}
void setEquipmentWord(std::uint16_t word) {
    equipment = word;
}
void reset() {
    cursorShape = CursorUnderline;
    graphics = false;
    equipment = 0;
}
}  // namespace bios
