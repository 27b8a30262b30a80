// Inside the platform only: each device back to its power-on state, for
// platform::resetAll.
#pragma once

namespace platform {
void keyboardPowerOn();
void mousePowerOn();
void gamePortPowerOn();
void speakerPowerOn();
}  // namespace platform
