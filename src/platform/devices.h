// The mouse driver's and the game port's raw state. Hosts (and scripts) set
// it; the program's device code reads it through its driver calls.
#pragma once

#include <cstdint>

namespace mousedev {
struct State {
    bool installed = false;  // a pointing device exists at all
    bool active = false;     // the driver was reset by the program
    int buttons = 0;         // 1 left, 2 right, 4 middle
    int motionX = 0;         // mickeys since the program last read them
    int motionY = 0;
    int x = 0, y = 0;  // position in virtual-screen pixels
};
State& state();
void move(int dxMickeys, int dyMickeys);
void setButtons(int buttons);
}  // namespace mousedev

namespace gameport {
struct State {
    bool present = false;
    int x = 128, y = 128;  // stick 1, 0-255, 128 the centre
    int buttons = 0;       // bits 1, 2, 4, 8 for buttons 0-3
};
State& state();
}  // namespace gameport
