// Reading the text screen as a person reads it, from its cells alone: the
// menu on it (its box, title, highlighted entry and help line), the field the
// cursor stands in, a row as words. For the page's screen reader and its taps
// on menu entries. Pure; UTF-8 out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace web {

// A menu as the screen shows it: a highlight bar (a run of cells whose ink
// and paper are those of the cells beside it, swapped) between two cells of
// box colour inside a frame, the entries on the rows below the box's title.
struct MenuOnScreen {
    int barRow = 0;                 // the highlighted entry's row
    int barLeft = 0, barRight = 0;  // its columns
    int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;
    int firstEntryRow = 0, lastEntryRow = 0;
    std::string title;  // the text in and under the box's top frame, before the entries
    std::string entry;  // the highlighted entry
    std::string help;   // the bottom row
};
std::optional<MenuOnScreen> findMenu(const crt::Screen& screen);

// For a tap on the cell (column, row): how many entries down (up when
// negative) the highlight must move to reach the tapped entry; nothing when
// no menu shows or the tap is not on one of its entries.
std::optional<int> entriesToTapped(const crt::Screen& screen, int column, int row);

// Whether a tap on the screen is a key (a blank typed), as a key passes the
// title screen or a message: no menu shows, no cursor waits in a field, and
// the editor (whose dialogs take a blank for Enter) is not on the screen.
bool tapIsAKey(const crt::Screen& screen, bool cursorShown);

// The on-screen keys the screen asks for: the editor's own (F9, F10, F2,
// Ctrl+F2) while its keys' lines show, else those of the menus and the game.
enum class KeySet { Menus = 0, Editor = 1 };
KeySet keysFor(const crt::Screen& screen);

// The field the cursor stands in: its row from the first cell, with the rows
// it runs on into (a text that wraps at the screen's edge), back to the row
// its label starts on.
struct FieldOnScreen {
    std::string text;
    int firstRow = 0, lastRow = 0;  // 0: no field
};
FieldOnScreen fieldAt(const crt::Screen& screen, int cursorColumn, int cursorRow);

// A row as words: frame and shading characters as blanks, blanks collapsed,
// a title spaced out letter by letter ("Z A M O   M E N U") closed up.
std::string rowWords(const crt::Screen& screen, int row, int fromColumn = 1,
                     int toColumn = crt::Columns);
// Words of a CP437 text, the same way.
std::string words(std::string_view cp437Text);

// Texts said one after the other: "A" and "B" make "A. B" ("A:" and "B" make
// "A: B"); empty texts are left out.
void appendSentence(std::string& out, const std::string& text);

// How a line of the screen goes on into the line under it: as a new sentence,
// as the next line of one text ("Qual è la" "capitale" make "Qual è la
// capitale": a line break is no full stop), or as the rest of a word the
// line's end cut ("ERR" "ORE" make "ERRORE").
enum class Joint { Sentence, Line, Word };
// From the two lines' words (UTF-8) alone. On the text screen a line goes on
// when the next starts in lower case, or both are in capitals ("BACK" "TO
// DOS"); in a picture's free text also when a line ending in a letter meets
// one starting with a letter. Never into an entry of a list ("2) Milano").
enum class LineRule { TextScreen, Picture };
Joint jointOfLines(std::string_view upper, std::string_view lower, LineRule rule);
// Appends text after what is said, joined as joint says.
void appendJoined(std::string& out, const std::string& text, Joint joint);

}  // namespace web
