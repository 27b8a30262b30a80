// The main and create menus: both on a random background, both kept open by
// Escape, both left only through a confirmed back prompt.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "ui/menu.h"

// Symbols scattered behind the main and create menus.
inline constexpr std::array<char, 8> backgroundSymbols = {'\x0F', '*',    '\xF8', '\xF9',
                                                          '\xFA', '\xE9', '\xED', '\xE8'};

// clearScreen in videoColour3 on videoColour2 and twenty random symbols.
void drawMenuBackground();

// Seeds the random numbers from the clock, then runs the menu with a new
// background on every pass; Escape only puts the bar back on the first row,
// and the RowAsksBack row's prompt names backTarget.
void runBackgroundMenu(std::string_view title, MenuBox box, std::span<const MenuRow> rows,
                       std::string_view backTarget);
