// Inside the platform only: each device back to its power-on state, for
// platform::resetAll; and each device's note that a host fed it input (an
// idle program never sleeps over it: host.h).
#pragma once

namespace platform {
void keyboardPowerOn();
void mousePowerOn();
void gamePortPowerOn();
void speakerPowerOn();
void noteInput();
}  // namespace platform
