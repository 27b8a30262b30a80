// The main and create menus: both on a random background, both kept open by
// Escape, both left only through a confirmed back prompt.
#pragma once

#include <span>
#include <string_view>

#include "ui/menu.h"

// Seeds the random numbers from the clock, then runs the menu with a new
// background on every pass; Escape only puts the bar back on the first row,
// and the RowAsksBack row's prompt names backTarget.
void runBackgroundMenu(std::string_view title, MenuBox box, std::span<const MenuRow> rows,
                       std::string_view backTarget);
