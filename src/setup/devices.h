// The menus' view of the joystick and the mouse driver.
#pragma once

#include <string>

// Compass direction of joystick n: "N ", "S ", " E", " O", "NE", "NO", "SE",
// "SO" or two blanks.
std::string joystickPoll(int joystick);
// Pauses 50 ms, then tells whether that button of joystick 1 is held.
bool joystickButton(int button);

struct MouseState {
    int buttons = 0;  // 1 left, 2 right, 4 middle
    int x = 0, y = 0;
};
MouseState mouseStatus();
// Motion counts (mickeys) since the last call.
void mouseMotion(int& dx, int& dy);
