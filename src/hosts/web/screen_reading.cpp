#include "hosts/web/screen_reading.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/cp437.h"

namespace web {
namespace {

using crt::Cell;

const Cell& at(const crt::Screen& screen, int column, int row) {
    return screen[row - 1][column - 1];
}

int ink(std::uint8_t attr) {
    return attr & 0x0F;
}
int paper(std::uint8_t attr) {
    return (attr >> 4) & 0x07;
}

// The bar's colours are the box's swapped (a paper shows only colours 0-7).
bool swapped(std::uint8_t bar, std::uint8_t box) {
    return bar != box && (ink(bar) & 7) == paper(box) && paper(bar) == (ink(box) & 7);
}

bool isFrame(std::uint8_t ch) {
    return ch >= 0xB3 && ch <= 0xDA;
}
bool isTopCorner(std::uint8_t ch) {
    return ch == 0xC9 || ch == 0xDA || ch == 0xD5 || ch == 0xD6;
}
bool isBottomCorner(std::uint8_t ch) {
    return ch == 0xC8 || ch == 0xC0 || ch == 0xD4 || ch == 0xD3;
}

// Shading, frames and blocks are drawing, not words.
bool isDrawing(std::uint8_t ch) {
    return ch == 0 || (ch >= 0xB0 && ch <= 0xDF);
}

bool blank(const Cell& cell) {
    return cell.ch == ' ' || isDrawing(cell.ch);
}

// A bar on this row: a run of cells in one colour, with a cell of box
// colour (the bar's swapped) and then a frame on each side.
std::optional<MenuOnScreen> barOnRow(const crt::Screen& screen, int row) {
    int column = 3;
    while (column <= crt::Columns - 2) {
        const std::uint8_t bar = at(screen, column, row).attr;
        int end = column;
        while (end + 1 <= crt::Columns && at(screen, end + 1, row).attr == bar) ++end;
        const bool framed = end + 2 <= crt::Columns && end - column >= 2 &&
                            isFrame(at(screen, column - 2, row).ch) &&
                            isFrame(at(screen, end + 2, row).ch);
        if (framed) {
            const std::uint8_t box = at(screen, column - 1, row).attr;
            if (swapped(bar, box) && at(screen, end + 1, row).attr == box) {
                MenuOnScreen menu;
                menu.barRow = row;
                menu.barLeft = column;
                menu.barRight = end;
                menu.frameLeft = column - 2;
                menu.frameRight = end + 2;
                return menu;
            }
        }
        column = end + 1;
    }
    return std::nullopt;
}

bool isPictureSymbol(std::uint8_t ch) {
    // The arrows and triangles of code page 437 (not ¶ and §, which are text).
    return ch == 0x10 || ch == 0x11 || ch == 0x12 || ch == 0x13 || (ch >= 0x16 && ch <= 0x1F);
}

std::vector<bool> drawingCells(std::string_view cp437Text) {
    const std::size_t n = cp437Text.size();
    std::vector<bool> drawing(n);
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(cp437Text[i]); };
    for (std::size_t i = 0; i < n; ++i) drawing[i] = isDrawing(at(i)) || isPictureSymbol(at(i));
    // ≡ and ■ are drawing in a run of their own ("≡≡") or beside drawing
    // ("◄≡"); alone between blanks they are signs of a text ("a ≡ b").
    const auto boxLike = [&](std::size_t i) { return at(i) == 0xF0 || at(i) == 0xFE; };
    for (std::size_t i = 0; i < n;) {
        if (!boxLike(i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && boxLike(end)) ++end;
        const bool beside = (i > 0 && drawing[i - 1]) || (end < n && drawing[end]);
        for (std::size_t j = i; j < end; ++j) drawing[j] = end - i >= 2 || beside;
        i = end;
    }
    return drawing;
}

}  // namespace

std::string words(std::string_view cp437Text) {
    // The Enter key's picture (◄┘) is said as the key.
    std::string text(cp437Text);
    for (std::size_t at = text.find("\x11\xD9"); at != std::string::npos;
         at = text.find("\x11\xD9", at)) {
        text.replace(at, 2, "Invio");
    }
    const std::vector<bool> drawing = drawingCells(text);
    // Groups of characters between runs of two blanks or more.
    std::vector<std::string> groups;
    std::string group;
    int blanks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || drawing[i]) {
            ++blanks;
            continue;
        }
        if (blanks >= 2 && !group.empty()) {
            groups.push_back(group);
            group.clear();
        } else if (blanks == 1 && !group.empty()) {
            group += ' ';
        }
        blanks = 0;
        group += c;
    }
    if (!group.empty()) groups.push_back(group);

    std::string out;
    for (std::string& g : groups) {
        // "M E N U": single characters one blank apart.
        bool spacedOut = g.size() >= 5;
        for (std::size_t i = 0; i < g.size() && spacedOut; ++i)
            spacedOut = (g[i] == ' ') == (i % 2 == 1);
        if (spacedOut) {
            std::string closed;
            for (std::size_t i = 0; i < g.size(); i += 2) closed += g[i];
            g = closed;
        }
        if (!out.empty()) out += ' ';
        out += g;
    }
    return cp437::toUtf8(out);
}

std::string rowWords(const crt::Screen& screen, int row, int fromColumn, int toColumn) {
    std::string text;
    for (int column = fromColumn; column <= toColumn; ++column) {
        text += static_cast<char>(at(screen, column, row).ch);
    }
    return words(text);
}

void appendSentence(std::string& out, const std::string& text) {
    if (text.empty()) return;
    if (!out.empty()) {
        const char last = out.back();
        out +=
            (last == '.' || last == ':' || last == '!' || last == '?' || last == ',') ? " " : ". ";
    }
    out += text;
}

namespace {

// Letters as UTF-8 holds them: ASCII, and the accented ones of code page 437
// (all in U+00C0 … U+00FF, two bytes from 0xC3).
bool startsWithLower(std::string_view t) {
    if (t.empty()) return false;
    const auto c = static_cast<unsigned char>(t[0]);
    if (c >= 'a' && c <= 'z') return true;
    return c == 0xC3 && t.size() > 1 && static_cast<unsigned char>(t[1]) >= 0xA0;
}
bool startsWithUpper(std::string_view t) {
    if (t.empty()) return false;
    const auto c = static_cast<unsigned char>(t[0]);
    if (c >= 'A' && c <= 'Z') return true;
    return c == 0xC3 && t.size() > 1 && static_cast<unsigned char>(t[1]) < 0xA0 &&
           static_cast<unsigned char>(t[1]) >= 0x80;
}
bool startsWithLetter(std::string_view t) {
    return startsWithLower(t) || startsWithUpper(t);
}
bool endsWithLetter(std::string_view t) {
    if (t.empty()) return false;
    const auto c = static_cast<unsigned char>(t.back());
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return t.size() > 1 && static_cast<unsigned char>(t[t.size() - 2]) == 0xC3;
}
// No lower-case letter in it, and at least one capital.
bool inCapitals(std::string_view t) {
    bool capital = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (startsWithLower(t.substr(i))) return false;
        capital = capital || startsWithUpper(t.substr(i));
    }
    return capital;
}
// "1)", "12.", "a)": an entry of a list.
bool startsAnEntry(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == 0 && t.size() >= 2 && ((t[0] >= 'a' && t[0] <= 'z') || (t[0] >= 'A' && t[0] <= 'Z')))
        i = 1;
    return i > 0 && i < t.size() && (t[i] == ')' || (t[i] == '.' && i < 4 && t[0] <= '9'));
}
bool isVowel(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}
// One word of capital letters A-Z.
bool oneCapitalWord(std::string_view t) {
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

Joint jointOfLines(std::string_view upper, std::string_view lower, LineRule rule) {
    if (upper.empty() || lower.empty() || startsAnEntry(lower)) return Joint::Sentence;
    if (rule == LineRule::Picture) {
        // A word cut where no word ends: a consonant before, a vowel after.
        if (oneCapitalWord(upper) && oneCapitalWord(lower) && !isVowel(upper.back()) &&
            isVowel(lower.front())) {
            return Joint::Word;
        }
        if (endsWithLetter(upper) && startsWithLetter(lower)) return Joint::Line;
    }
    if (startsWithLower(lower)) return Joint::Line;
    if (inCapitals(upper) && endsWithLetter(upper) && startsWithUpper(lower)) {
        const std::string_view firstWord = lower.substr(0, lower.find(' '));
        if (inCapitals(firstWord)) return Joint::Line;
    }
    return Joint::Sentence;
}

void appendJoined(std::string& out, const std::string& text, Joint joint) {
    if (text.empty()) return;
    if (out.empty() || joint == Joint::Sentence) {
        appendSentence(out, text);
        return;
    }
    if (joint == Joint::Line) out += ' ';
    out += text;
}

std::optional<MenuOnScreen> findMenu(const crt::Screen& screen) {
    std::optional<MenuOnScreen> found;
    for (int row = 2; row < crt::Rows && !found; ++row) found = barOnRow(screen, row);
    if (!found) return std::nullopt;
    MenuOnScreen& menu = *found;

    menu.frameTop = menu.barRow;
    while (menu.frameTop > 1 && !isTopCorner(at(screen, menu.frameLeft, menu.frameTop).ch)) {
        --menu.frameTop;
    }
    menu.frameBottom = menu.barRow;
    while (menu.frameBottom < crt::Rows &&
           !isBottomCorner(at(screen, menu.frameLeft, menu.frameBottom).ch)) {
        ++menu.frameBottom;
    }
    if (!isTopCorner(at(screen, menu.frameLeft, menu.frameTop).ch)) return std::nullopt;

    // Entries stand from the fourth row of the box on, one a row.
    menu.firstEntryRow = std::min(menu.frameTop + 3, menu.barRow);
    menu.lastEntryRow = menu.barRow;
    const auto hasEntry = [&](int row) {
        for (int column = menu.barLeft; column <= menu.barRight; ++column) {
            if (!blank(at(screen, column, row))) return true;
        }
        return false;
    };
    while (menu.lastEntryRow + 1 < menu.frameBottom && hasEntry(menu.lastEntryRow + 1)) {
        ++menu.lastEntryRow;
    }
    for (int row = menu.frameTop; row < menu.firstEntryRow; ++row) {
        appendSentence(menu.title, rowWords(screen, row, menu.frameLeft, menu.frameRight));
    }
    menu.entry = rowWords(screen, menu.barRow, menu.barLeft, menu.barRight);
    menu.help = rowWords(screen, crt::Rows);
    return found;
}

std::optional<int> entriesToTapped(const crt::Screen& screen, int column, int row) {
    const std::optional<MenuOnScreen> menu = findMenu(screen);
    if (!menu || column < menu->frameLeft || column > menu->frameRight ||
        row < menu->firstEntryRow || row > menu->lastEntryRow) {
        return std::nullopt;
    }
    return row - menu->barRow;
}

bool tapIsAKey(const crt::Screen& screen, bool cursorShown) {
    // The editor's dialogs read a number without a cursor, and take a blank
    // for Enter.
    return !cursorShown && !findMenu(screen) && keysFor(screen) != KeySet::Editor;
}

KeySet keysFor(const crt::Screen& screen) {
    // The editor's last row of keys stays under its dialogs (copy, move, save).
    std::string lastRow;
    for (const Cell& cell : screen[crt::Rows - 1]) lastRow += static_cast<char>(cell.ch);
    return lastRow.find("F2=Salva domande") != std::string::npos ? KeySet::Editor : KeySet::Menus;
}

FieldOnScreen fieldAt(const crt::Screen& screen, int cursorColumn, int cursorRow) {
    if (cursorColumn < 1 || cursorColumn > crt::Columns || cursorRow < 1 || cursorRow > crt::Rows)
        return {};
    // A row goes on into the next when the text runs through the screen's edge
    // in one colour that is not the colour the first row starts in (a label's),
    // and not as two blank cells.
    const auto runsOn = [&](int row, std::uint8_t labelAttr) {
        if (row >= crt::Rows) return false;
        const Cell& end = at(screen, crt::Columns, row);
        const Cell& next = at(screen, 1, row + 1);
        return end.attr == next.attr && end.attr != labelAttr && (!blank(end) || !blank(next));
    };
    // A row starting with a label: its first run of one colour holds a ':'.
    const auto labelled = [&](int row) {
        const std::uint8_t attr = at(screen, 1, row).attr;
        for (int column = 1; column <= crt::Columns && at(screen, column, row).attr == attr;
             ++column) {
            if (at(screen, column, row).ch == ':') return true;
        }
        return false;
    };
    // Back to where the text came from: the row above ends in the colour this
    // one starts in, and is a label's row or holds a character at its edge.
    const auto cameFrom = [&](int row) {
        const Cell& end = at(screen, crt::Columns, row - 1);
        const Cell& start = at(screen, 1, row);
        return end.attr == start.attr && (at(screen, 1, row - 1).attr != start.attr || !blank(end));
    };
    int first = cursorRow;
    while (first > 1 && !labelled(first) && cameFrom(first)) --first;
    const std::uint8_t labelAttr = at(screen, 1, first).attr;
    int last = first;
    while (runsOn(last, labelAttr) && !labelled(last + 1)) ++last;
    // The rows as one text, so that a word cut by the edge stays whole.
    std::string text;
    for (int row = first; row <= last; ++row) {
        for (int column = 1; column <= crt::Columns; ++column) {
            text += static_cast<char>(at(screen, column, row).ch);
        }
    }
    return {words(text), first, last};
}

}  // namespace web
