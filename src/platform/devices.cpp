/*
 * Holds one mouse state and one game port state, handed out by reference for direct change.
 */
#include "platform/devices.h"

namespace mousedev {
namespace {
State mouse;
}
State& state() {
    return mouse;
}
void move(int dxMickeys, int dyMickeys) {
    // Adds up until a reader clears it.
    mouse.motionX += dxMickeys;
    mouse.motionY += dyMickeys;
}
void setButtons(int buttons) {
    mouse.buttons = buttons & 7;
}
}  // namespace mousedev

namespace gameport {
namespace {
State port;
}
State& state() {
    return port;
}
}  // namespace gameport
