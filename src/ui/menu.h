// The menu engine: a vertical list of up to 15 rows in a box, a highlight bar
// moved by keys, joystick or mouse, a help text for the highlighted row on
// row 25, clicks, and the hidden access code. A menu is a table of rows, each
// with what it does when chosen; the count is the table's.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr int MaxMenuEntries = 15;

// The kept quirks of single rows.
enum MenuRowFlags : std::uint8_t {
    RowPlain = 0,
    RowLeavesAfter = 1 << 0,  // the menu ends once the row's action is done
    RowShowsCursor = 1 << 1,  // the block cursor shows while the action runs
    RowAsksBack = 1 << 2,     // the back prompt asks first; only a yes ends the menu
};

struct MenuRow {
    std::string_view label;      // CP437, up to 79 characters; leading blanks centre it in the bar
    std::string_view help;       // on row 25 while the row is highlighted
    void (*action)() = nullptr;  // none: choosing the row leaves the menu
    std::uint8_t flags = RowPlain;
    const bool* state = nullptr;  // when given, " (on)" or " (off)" follows the label
};

// The label with " (on)" or " (off)" behind it, cut to 79 characters.
std::string labelWithState(std::string_view label, bool on);

// One choice: the rows in the box the caller opened (its colours in force),
// the bar over window columns 3 to width - 1. selection in: the row to
// highlight first (1 when out of range); out: the chosen row 1..rows.size(),
// or 0 for Escape.
void runMenu(std::span<const MenuRow> rows, int width, int& selection);

// The kept quirks of whole menus.
enum MenuFlags : std::uint8_t {
    MenuPlain = 0,
    MenuEscapeStays = 1 << 0,  // Escape only puts the bar back on row 1
    MenuHidesCursor = 1 << 1,  // the cursor is hidden after every choice, Escape too
};

struct MenuBox {
    int x1, y1, x2, y2;
};

// The box is drawn in charColour4 on videoColour4; the bar ends one cell
// short of each side.
struct Menu {
    std::string_view title;  // the middle line of the title block over the box
    MenuBox box;
    std::span<const MenuRow> rows;
    std::uint8_t flags = MenuPlain;
    void (*background)() = nullptr;    // drawn before the box on every pass
    std::string_view backTarget = {};  // what the back prompt of a RowAsksBack row names
};

// Draws the menu and runs it, does the chosen row's action, and again, until
// a row or Escape leaves; the bar stays on the row used last.
void runMenuLoop(const Menu& menu);
