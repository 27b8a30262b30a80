/*
 * Keeps the hooks as state of the whole program: the setter copies the caller's table, so changing
 * that table later has no effect, and the initial entries are already callable functions.
 */
#include "ui/menu_hooks.h"

namespace {

// No device: a centred stick, no button, no motion.
constexpr MenuDevices NoDevices = {
    [](int) { return std::string("  "); },
    [](int) { return false; },
    [] { return 0; },
    [] { return 0; },
};

MenuDevices devicesInUse = NoDevices;
void (*accessCodePanel)() = nullptr;

}  // namespace

void setMenuDevices(const MenuDevices& devices) {
    devicesInUse = devices;
}

const MenuDevices& menuDevices() {
    return devicesInUse;
}

void setAccessCodePanel(void (*panel)()) {
    accessCodePanel = panel;
}

void openAccessCodePanel() {
    if (accessCodePanel) accessCodePanel();
}
