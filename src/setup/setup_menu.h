// "Set Up": the colour, monitor and device set-up of the creation side.
#pragma once

#include <string_view>

#include "ui/menu.h"

// The box of the set-up, monitor and device menus.
inline constexpr MenuBox SetUpBox = {33, 11, 55, 19};

void setUpMenu();
// "Monitor": the colours one by one, or monochrome.
void monitorMenu();
// The chooser for each of the eight colour slots in turn.
void chooseColours();
// The screen of the sixteen colours for one slot; only Enter ends it.
void chooseColour(int& slot, std::string_view label);
