// What the menus and the yes/no prompts take from the folders built on this
// one, handed over by the program before its first menu: the joystick and
// mouse readings (the devices and the stick's calibration are set up above)
// and the panel that the access code opens. Until then no device reports
// anything and the code opens nothing.
#pragma once

#include <string>

struct MenuDevices {
    // Compass direction of a stick: "N ", "S ", " E", " O", "NE", "NO", "SE",
    // "SO" or two blanks.
    std::string (*joystickPoll)(int stick);
    // Pauses 50 ms, then tells whether that button of stick 1 is held.
    bool (*joystickButton)(int button);
    // The mouse buttons held now: 1 left, 2 right, 4 middle.
    int (*mouseButtons)();
    // Vertical motion counts since the last reading, down positive; the
    // horizontal counts of that reading are dropped.
    int (*mouseVerticalMotion)();
};
void setMenuDevices(const MenuDevices& devices);
const MenuDevices& menuDevices();

// The panel returns as soon as a key is waiting, without reading it.
void setAccessCodePanel(void (*panel)());
void openAccessCodePanel();
