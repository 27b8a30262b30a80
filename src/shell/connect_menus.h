// Hands the menus what they read besides the keyboard (the joystick and the
// mouse) and the credits panel that their access code opens.
#pragma once

void connectMenus();
