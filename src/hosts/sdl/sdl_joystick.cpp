/*
 * Keeps up to two SDL joysticks open and passes their state on through hostinput. An event that
 * handle() takes first fills or empties a slot if a stick came or went; then refresh() reads both
 * sticks afresh, so the values in the event itself are not used. Slots count from 0, the sticks
 * told to hostinput from 1. Events are refused before start() succeeds and after stop().
 */
#include "hosts/sdl/sdl_joystick.h"

#include "platform/host_input.h"

namespace sdlhost {

int portPosition(int axisValue) {
    const int clamped = axisValue < -32768 ? -32768 : axisValue > 32767 ? 32767 : axisValue;
    // Adding 32767, half the divisor, rounds to the nearest position: -32768 gives 0, 0 gives 128
    // and 32767 gives 255.
    return ((clamped + 32768) * 255 + 32767) / 65535;
}

JoystickPort::~JoystickPort() {
    stop();
}

bool JoystickPort::start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    started_ = true;
    hostinput::setGameAdapter(true);
    // Sticks already there arrive as "added" events on the first pump.
    return true;
}

void JoystickPort::stop() {
    if (!started_) return;
    // Sticks are closed while the subsystem still runs, and their slots cleared so that a later
    // start() finds both free.
    for (int s = 0; s < 2; ++s) {
        if (sticks_[s]) SDL_JoystickClose(sticks_[s]);
        sticks_[s] = nullptr;
        hostinput::connectStick(s + 1, false);
    }
    hostinput::setStickButtons(0);
    hostinput::setGameAdapter(false);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    started_ = false;
}

bool JoystickPort::connected(int stick) const {
    return stick >= 1 && stick <= 2 && sticks_[stick - 1] != nullptr;
}

void JoystickPort::open(int deviceIndex) {
    // An added event carries a device index, a removed one an instance id, so the id is looked up
    // here to compare with open sticks.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_Joystick* s : sticks_) {
        if (s && SDL_JoystickInstanceID(s) == id) return;  // already in a port
    }
    for (SDL_Joystick*& slot : sticks_) {
        if (slot) continue;
        // A failed open leaves null here, so the port stays free.
        slot = SDL_JoystickOpen(deviceIndex);
        return;
    }
}

void JoystickPort::close(SDL_JoystickID id) {
    for (SDL_Joystick*& slot : sticks_) {
        if (slot && SDL_JoystickInstanceID(slot) == id) {
            SDL_JoystickClose(slot);
            slot = nullptr;
        }
    }
}

void JoystickPort::refresh() {
    int buttons = 0;
    for (int s = 0; s < 2; ++s) {
        SDL_Joystick* stick = sticks_[s];
        hostinput::connectStick(s + 1, stick != nullptr);
        if (!stick) continue;
        const int axes = SDL_JoystickNumAxes(stick);
        // A missing axis counts as 0, which becomes the centre, 128.
        const int x = axes > 0 ? SDL_JoystickGetAxis(stick, 0) : 0;
        const int y = axes > 1 ? SDL_JoystickGetAxis(stick, 1) : 0;
        hostinput::setStickPosition(s + 1, portPosition(x), portPosition(y));
        const int count = SDL_JoystickNumButtons(stick);
        const int own = s == 0 ? 4 : 2;  // buttons of this stick that reach the port
        for (int b = 0; b < own && b < count; ++b) {
            // Stick 2's button 1 sets bit 3 (value 8), the same bit as stick 1's button 3: either
            // one holds it down.
            if (SDL_JoystickGetButton(stick, b)) buttons |= 1 << (s == 0 ? b : b + 2);
        }
    }
    hostinput::setStickButtons(buttons);
}

bool JoystickPort::handle(const SDL_Event& event) {
    if (!started_) return false;
    switch (event.type) {
        case SDL_JOYDEVICEADDED:
            open(event.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            close(event.jdevice.which);
            break;
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYHATMOTION:
        case SDL_JOYBALLMOTION:
            break;
        default:
            return false;
    }
    refresh();
    return true;
}

}  // namespace sdlhost
