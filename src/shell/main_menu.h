// The main menu "Z A M O   M E N U" on its random background.
#pragma once

#include <array>

// Symbols scattered behind the main and create menus.
inline constexpr std::array<char, 8> backgroundSymbols = {'\x0F', '*',    '\xF8', '\xF9',
                                                          '\xFA', '\xE9', '\xED', '\xE8'};

// clearScreen in videoColour3 on videoColour2 and twenty random symbols.
void drawMenuBackground();
void mainMenu();
