/*
 * Gives the menus their device readers and the credits panel as callables; of the mouse's motion
 * only the vertical count is passed on.
 */
#include "shell/connect_menus.h"

#include "setup/devices.h"
#include "shell/credits.h"
#include "ui/menu_hooks.h"

void connectMenus() {
    setMenuDevices({
        joystickPoll,
        joystickButton,
        [] { return mouseStatus().buttons; },
        [] {
            int horizontal = 0, vertical = 0;
            mouseMotion(horizontal, vertical);
            return vertical;
        },
    });
    setAccessCodePanel(showCreditsPanel);
}
