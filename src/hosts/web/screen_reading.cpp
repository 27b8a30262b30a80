#include "hosts/web/screen_reading.h"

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
    while (column <= crt::kColumns - 2) {
        const std::uint8_t bar = at(screen, column, row).attr;
        int end = column;
        while (end + 1 <= crt::kColumns && at(screen, end + 1, row).attr == bar) ++end;
        const bool framed = end + 2 <= crt::kColumns && end - column >= 2 &&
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

}  // namespace

std::string words(std::string_view cp437Text) {
    // Groups of characters between runs of two blanks or more.
    std::vector<std::string> groups;
    std::string group;
    int blanks = 0;
    for (const char c : cp437Text) {
        const auto ch = static_cast<std::uint8_t>(c);
        if (ch == ' ' || isDrawing(ch)) {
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

std::optional<MenuOnScreen> findMenu(const crt::Screen& screen) {
    std::optional<MenuOnScreen> found;
    for (int row = 2; row < crt::kRows && !found; ++row) found = barOnRow(screen, row);
    if (!found) return std::nullopt;
    MenuOnScreen& menu = *found;

    menu.frameTop = menu.barRow;
    while (menu.frameTop > 1 && !isTopCorner(at(screen, menu.frameLeft, menu.frameTop).ch)) {
        --menu.frameTop;
    }
    menu.frameBottom = menu.barRow;
    while (menu.frameBottom < crt::kRows &&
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
    menu.help = rowWords(screen, crt::kRows);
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

FieldOnScreen fieldAt(const crt::Screen& screen, int cursorColumn, int cursorRow) {
    if (cursorColumn < 1 || cursorColumn > crt::kColumns || cursorRow < 1 || cursorRow > crt::kRows)
        return {};
    // A row goes on into the next when the text runs through the screen's edge
    // in one colour that is not the colour the first row starts in (a label's),
    // and not as two blank cells.
    const auto runsOn = [&](int row, std::uint8_t labelAttr) {
        if (row >= crt::kRows) return false;
        const Cell& end = at(screen, crt::kColumns, row);
        const Cell& next = at(screen, 1, row + 1);
        return end.attr == next.attr && end.attr != labelAttr && (!blank(end) || !blank(next));
    };
    // A row starting with a label: its first run of one colour holds a ':'.
    const auto labelled = [&](int row) {
        const std::uint8_t attr = at(screen, 1, row).attr;
        for (int column = 1; column <= crt::kColumns && at(screen, column, row).attr == attr;
             ++column) {
            if (at(screen, column, row).ch == ':') return true;
        }
        return false;
    };
    // Back to where the text came from: the row above ends in the colour this
    // one starts in, and is a label's row or holds a character at its edge.
    const auto cameFrom = [&](int row) {
        const Cell& end = at(screen, crt::kColumns, row - 1);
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
        for (int column = 1; column <= crt::kColumns; ++column) {
            text += static_cast<char>(at(screen, column, row).ch);
        }
    }
    return {words(text), first, last};
}

}  // namespace web
