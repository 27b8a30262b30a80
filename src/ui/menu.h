// The menu engine: a vertical list of up to 15 entries in a box the caller
// opened, a highlight bar moved by keys, joystick or mouse, a help text for
// the highlighted entry on row 25, clicks, and the hidden access code.
#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr int MaxMenuEntries = 15;

struct MenuPage {
    std::array<std::string, MaxMenuEntries> entries;  // CP437, up to 79 characters
    std::array<std::string, MaxMenuEntries> helps;
};

// Builds a page from UTF-8-free CP437 texts: {entry, help} pairs.
MenuPage makeMenuPage(std::initializer_list<std::pair<std::string_view, std::string_view>> items);

// selection in: the entry to highlight first (1 when out of range); out: the
// chosen entry 1..count, or 0 for Escape.
void runMenu(const MenuPage& page, int count, int width, int& selection);
