/*
 * Lists files or directories in columns on a full text screen and lets the user pick one with the
 * keyboard. pickFile and changeDirectory share the same path: listEntries fills the names,
 * sortNames orders them, drawNames shows them, then a loop of highlightEntry, moveListCursor and
 * clampListCursor runs until a key ends it. Names are numbered from 1, and column and row are
 * screen positions that entryAt turns into such a number. Tab in pickFile goes to changeDirectory,
 * which updates the caller's path, and the listing starts over. fileExists searches without a
 * list.
 */
#include "disk/file_picker.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "ui/io_error.h"
#include "ui/text.h"

namespace {

constexpr int Blink = 128;
// The longest DOS name: 8 characters, the dot and 3 more.
constexpr std::size_t MaxNameLength = 12;

void dropTrailingBackslash(std::string& path) {
    if (!path.empty() && path.back() == '\\') path.pop_back();
}

void whiteOnRedScreen() {
    crt::window(1, 1, 80, 25);
    crt::textColor(15);
    crt::textBackground(4);
    crt::clrScr();
}

// The characters that jump to a name: ! # $ % & ' ( ) - digits @ A-Z ^ _
// a-z { }.
bool isJumpKey(std::uint8_t c) {
    // The last letter range runs to 0x7B, one past 'z', to take in '{'.
    return c == 0x21 || (c >= 0x23 && c <= 0x29) || c == 0x2D || (c >= 0x30 && c <= 0x39) ||
           (c >= 0x40 && c <= 0x5A) || c == 0x5E || c == 0x5F || (c >= 0x61 && c <= 0x7B) ||
           c == 0x7D;
}

// An empty name gives 0, lower than any jump key.
std::uint8_t firstUpper(const std::string& name) {
    return name.empty() ? 0 : static_cast<std::uint8_t>(upCase(name[0]));
}

// Lists the entries a search of pattern finds, those that qualify, up to
// MaxListedNames; every search step with the I/O error idiom. Returns false
// on Abort.
template <class Qualifies>
bool listEntries(const std::string& pattern, std::uint8_t mask, Qualifies qualifies,
                 NameList& names, int& count) {
    count = 0;
    dos::SearchRec rec;
    if (!ioStep([&] { dos::findFirst(pattern, mask, rec); })) return false;
    while (dos::dosError() == 0 && count < MaxListedNames) {
        // The count is raised before storing, so the first name lands in names[1] and names[0] is
        // left alone.
        if (qualifies(rec)) names[++count] = rec.name.substr(0, MaxNameLength);
        // findNext sets the dosError tested by the loop, so it must run even after an entry that
        // did not qualify.
        if (!ioStep([&] { dos::findNext(rec); })) return false;
    }
    return true;
}

}  // namespace

// Compares bytes as unsigned, so characters from 128 up come after the ASCII ones; when one name
// begins the other, the shorter comes first.
bool nameLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

// Selection sort over names[1] to names[count]. The jump by initial relies on this order.
void sortNames(NameList& names, int count) {
    for (int i = 1; i < count; ++i) {
        int smallest = i;
        for (int j = i + 1; j <= count; ++j) {
            if (nameLess(names[j], names[smallest])) smallest = j;
        }
        std::swap(names[i], names[smallest]);
    }
}

void drawNames(const NameList& names, int count) {
    for (int n = 1; n <= count; ++n) {
        // Columns are 15 cells apart and names start at the third, leaving two cells for the mark:
        // the first column's names stand at x = 3, the second's at x = 18. Rows start at 2, below
        // the path.
        crt::gotoXY(3 + 15 * ((n - 1) / ListRowsPerColumn), 2 + (n - 1) % ListRowsPerColumn);
        crt::write(names[n]);
    }
}

// Draws the entry as selected, waits for a key, then redraws it as plain, so the caller can move
// on without erasing anything. For an extended key it returns 0, and the second code is still to
// be read by moveListCursor.
std::uint8_t highlightEntry(std::string_view mark, int column, int row, const NameList& names) {
    const int x = (column - 1) * 15 + 1;
    const int entry = entryAt(column, row);
    // A position outside the table falls back to names[0] instead of reading past its end.
    const std::string& name = entry >= 1 && entry <= MaxListedNames ? names[entry] : names[0];
    crt::gotoXY(x, row);
    crt::textColor(14);
    crt::textBackground(4);
    crt::write(mark);
    crt::textColor(0 + Blink);
    crt::textBackground(7);
    crt::write(name);
    const std::uint8_t key = crt::readKey();
    crt::gotoXY(x, row);
    crt::textColor(15);
    crt::textBackground(4);
    // Two blanks over the two characters of the mark.
    crt::write("  "_cp);
    crt::write(name);
    return key;
}

// May leave the position outside the list, as with Up on row 2: clampListCursor must follow before
// the position is used.
void moveListCursor(std::uint8_t key, int& column, int& row, const NameList& names, int count) {
    if (key == 0) {
        switch (crt::readKey()) {
            case scan::Up:
                --row;
                break;
            case scan::Down:
                ++row;
                break;
            case scan::Left:
                --column;
                break;
            case scan::Right:
                ++column;
                break;
            case scan::PgUp:
                row = 2;
                break;
            case scan::PgDn:
                row = 25;
                break;
            case scan::Home:
                column = 1;
                row = 2;
                break;
            case scan::End:
                // Far enough on to lie beyond a shorter list, where the clamp brings it back to
                // the last entry.
                column = 5;
                row = 24;
                break;
            default:
                break;
        }
        return;
    }
    if (count < 1 || !isJumpKey(key)) return;
    // Upper case on both sides, so 'g' finds GAMES.
    const auto wanted = static_cast<std::uint8_t>(upCase(static_cast<char>(key)));
    int n = 1;
    while (n < count && firstUpper(names[n]) < wanted) ++n;
    // The search stops at the first initial not below the wanted one, or at the last name; without
    // an exact match the cursor stays where it was.
    if (firstUpper(names[n]) == wanted) {
        column = (n - 1) / ListRowsPerColumn + 1;
        row = (n - 1) % ListRowsPerColumn + 2;
    }
}

// Leaving a column at the top or bottom goes on in its neighbour: column 2, row 1 becomes column
// 1, row 25, and column 1, row 26 becomes column 2, row 2. The test against count comes last,
// since those steps can themselves pass the end of the list.
void clampListCursor(int& column, int& row, int count) {
    if (row < 2) {
        if (column == 1) {
            row = 2;
        } else {
            row = 25;
            --column;
        }
    }
    if (row > 25) {
        row = 2;
        ++column;
    }
    if (column < 1) column = 1;
    if (count < 1) {
        column = 1;
        row = 2;
    } else if (entryAt(column, row) > count) {
        // The same arithmetic as drawNames, giving the place of the last name.
        column = (count - 1) / ListRowsPerColumn + 1;
        row = (count - 1) % ListRowsPerColumn + 2;
    }
}

namespace {
// The rest of row 1 from the cursor: a path too long for it is cut in its
// middle, so it never wraps onto the list or scrolls the screen.
void writeOnFirstRow(std::string_view path) {
    // The cells left, the cursor's own included: on 80 columns, after "Dir:" the cursor is at 5
    // and 76 remain.
    crt::write(shortenPath(path, static_cast<std::size_t>(crt::Columns - crt::whereX() + 1)));
}
}  // namespace

std::string pickFile(std::string& path, std::string_view pattern) {
    NameList names;
    for (;;) {
        dropTrailingBackslash(path);
        whiteOnRedScreen();
        crt::write("Dir:"_cp);
        writeOnFirstRow(path);
        crt::gotoXY(63, 1);
        crt::write("(Crsr,Tab,◄┘,Esc)"_cp);

        int count = 0;
        const bool listed = listEntries(
            path + "\\" + std::string(pattern), dos::AttrArchive,
            [](const dos::SearchRec& rec) { return (rec.attr & dos::AttrDirectory) == 0; }, names,
            count);
        // Giving up after a disk error looks to the caller like Escape: an empty name.
        if (!listed) return {};
        sortNames(names, count);
        drawNames(names, count);
        int column = 1;
        int row = 2;

        std::uint8_t key = 0;
        if (count > 0) {
            bool visited = false;
            do {
                key = highlightEntry("->"_cp, column, row, names);
                moveListCursor(key, column, row, names, count);
                if (key == key::Tab) {
                    // The path may now be another one, so visited ends this loop and the outer one
                    // lists again, even if the user backed out of the browser.
                    changeDirectory(path);
                    visited = true;
                }
                clampListCursor(column, row, count);
            } while (key != key::Enter && key != key::Esc && !visited);
            // The clamp has just run, so the position is that of a listed name.
            if (key == key::Enter) return names[entryAt(column, row)];
            if (key == key::Esc) return {};
        } else {
            crt::gotoXY(63, 1);
            crt::write("  (qualsiasi,Esc)"_cp);
            crt::textColor(15 + Blink);
            crt::gotoXY(22, 5);
            crt::write("NESSUN FILE IN QUESTA SOTTO-DIRECTORY"_cp);
            crt::textColor(15);
            crt::gotoXY(22, 7);
            crt::write("Premi un tasto per cambiare directory"_cp);
            key = crt::readKey();
            if (key == key::Esc) return {};
            // Any other key, Enter too, changes directory and lists again.
            changeDirectory(path);
        }
    }
}

// path changes, apart from losing a trailing backslash, only when the chosen directory has been
// entered; Escape, a failed listing or a refused change leave it.
void changeDirectory(std::string& path) {
    whiteOnRedScreen();
    dropTrailingBackslash(path);
    crt::write("Cambia Dir da:"_cp);
    writeOnFirstRow(path);
    crt::gotoXY(67, 1);
    crt::write("(Crsr,◄┘,Esc)"_cp);
    crt::writeLn();

    NameList names;
    int count = 0;
    const bool listed = listEntries(
        path + "\\*.*", dos::AttrDirectory,
        [](const dos::SearchRec& rec) {
            // A directory search also returns ordinary files, hence the attribute test. "." is
            // dropped as it leads nowhere, while ".." stays as the way up.
            return (rec.attr & dos::AttrDirectory) != 0 && rec.name != ".";
        },
        names, count);
    if (!listed) return;
    sortNames(names, count);
    drawNames(names, count);
    int column = 1;
    int row = 2;

    if (count == 0) {
        crt::gotoXY(63, 1);
        crt::textColor(15);
        crt::textBackground(4);
        crt::write("            (Esc)"_cp);
        crt::textColor(15 + Blink);
        crt::gotoXY(21, 5);
        crt::write("NESSUNA SOTTO-DIRECTORY IN QUESTO DISCO"_cp);
        crt::textColor(15);
        return;
    }

    std::uint8_t key = 0;
    do {
        key = highlightEntry("D>"_cp, column, row, names);
        moveListCursor(key, column, row, names, count);
        clampListCursor(column, row, count);
    } while (key != key::Enter && key != key::Esc);
    if (key != key::Enter) return;

    const std::string chosen = path + "\\" + names[entryAt(column, row)];
    dos::chDir(chosen);
    if (dos::ioResult() != 0) return;  // not entered: the path stays as it was
    if (chosen.size() >= 2 && chosen[1] == ':') {
        const char letter = upCase(chosen[0]);
        if (letter >= 'A' && letter <= 'Z') {
            // Asking DOS gives the resolved form: after choosing ".." in C:\GAMES\OLD, the path
            // becomes C:\GAMES and not C:\GAMES\OLD\..
            path = dos::currentDirectory(letter - 'A' + 1);
            return;
        }
    }
    // Without a drive letter in front there is no drive to ask, so the joined path is kept.
    path = chosen;
}

bool fileExists(std::string_view directory, std::string_view name, std::string_view pattern) {
    std::string dir(directory);
    // "A:" becomes "A:\", the root of the drive. An empty directory stays empty, so the bare
    // pattern is searched for.
    if (!dir.empty() && dir.back() != '\\') dir += '\\';
    const std::string wanted = upCase(name);
    dos::SearchRec rec;
    // A search given up after an error counts as not found, here and in the loop.
    if (!ioStep([&] { dos::findFirst(dir + std::string(pattern), dos::AttrArchive, rec); })) {
        return false;
    }
    while (dos::dosError() == 0) {
        if (rec.name == wanted) return true;
        if (!ioStep([&] { dos::findNext(rec); })) return false;
    }
    return false;
}
