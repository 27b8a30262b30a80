// "Device": the device menu and the dialogs that switch the joystick (with
// its calibration) and the mouse on or off. The sound prompt is in
// setup/sound_prompt.h.
#pragma once

#include <string>
#include <string_view>

void deviceMenu();
// The entry text with " (on)" or " (off)" behind it, cut to 79 characters.
std::string deviceLabel(std::string_view text, bool flag);
void enableJoystick();
void enableMouse();
