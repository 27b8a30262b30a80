// The joystick on the game port and the mouse, as the device dialogs use
// them and the shell hands them to the menus and the prompts.
#pragma once

#include <string>

// --- joystick (stick 1 or 2; button 0-3) -----------------------------------
// Whether the BIOS reports a game adapter.
bool joystickPresent();
// Pauses 50 ms, then tells whether that button is held.
bool joystickButton(int button);
// Compass direction of a stick: "N ", "S ", " E", " O", "NE", "NO", "SE",
// "SO" or two blanks.
std::string joystickPoll(int joystick);

// --- mouse -------------------------------------------------------------------
void mouseReset();
struct MouseState {
    int buttons = 0;  // 1 left, 2 right, 4 middle
    int x = 0, y = 0;
};
MouseState mouseStatus();
void mouseSetPosition(int x, int y);
// Motion counts (mickeys) since the last call.
void mouseMotion(int& horizontal, int& vertical);
// Motion counts per 8 pixels.
void mouseSetRatio(int horizontal, int vertical);
