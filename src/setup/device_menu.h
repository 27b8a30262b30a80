// "Device": the device menu and the dialogs that switch the joystick (with
// its calibration) and the mouse on or off. The sound prompt is in
// setup/sound_prompt.h.
#pragma once

void deviceMenu();
void enableJoystick();
void enableMouse();
