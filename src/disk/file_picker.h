// The file picker and the directory browser: full-screen lists of the names
// in a directory, white on red, 24 names a column in five columns, a
// highlight bar moved by the cursor keys and by the first letter of a name.
// And fileExists, the silent test for one file name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "disk/disk_utilities.h"

inline constexpr int MaxListedNames = 120;
inline constexpr int ListRowsPerColumn = 24;

// names[1..MaxListedNames] (slot 0 unused), each at most 12 characters; the
// number held goes with it.
using NameList = std::array<std::string, MaxListedNames + 1>;

// Lists the subdirectories of path (".." included) and, on Enter, makes the
// chosen one the current directory of its drive (and that drive current);
// path becomes that directory as the platform reports it. Escape, or a
// directory that cannot be entered, leaves path unchanged. With no
// subdirectory it says so and returns at once.
void changeDirectory(std::string& path);

// Byte order; a name that is a prefix of the other comes first.
bool nameLess(std::string_view a, std::string_view b);
// Selection sort of names[1..count], ascending by nameLess.
void sortNames(NameList& names, int count);
// Names 1..count at their places (columns from screen column 3, 18, 33, 48, 63).
void drawNames(const NameList& names, int count);

// The list cursor: column 1..5, row 2..25; the entry under it is
// (column - 1) * 24 + (row - 1).
inline int entryAt(int column, int row) {
    return (column - 1) * ListRowsPerColumn + (row - 1);
}
// Marks the entry under the cursor with mark ("->", "D>") and the bar, reads
// one key code, takes mark and bar away again and returns the code.
std::uint8_t highlightEntry(std::string_view mark, int column, int row, const NameList& names);
// Acts on a key code: an extended key (0, then its scan code, read here) moves
// by Up, Down, Left, Right, PgUp, PgDn, Home, End; a name character jumps to
// the first name that begins with it. Other keys do nothing.
void moveListCursor(std::uint8_t key, int& column, int& row, const NameList& names, int count);
// Keeps the cursor on the list: off the top of a column to the bottom of the
// one before, off the bottom to the top of the next, past the last entry to
// the last entry.
void clampListCursor(int& column, int& row, int count);
