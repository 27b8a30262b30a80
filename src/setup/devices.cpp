/*
 * The button and mouse status calls pump the platform's events before they read the shared device
 * state; the motion counts are taken without a pump.
 */
#include "setup/devices.h"

#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/host.h"

std::string joystickPoll(int) {
    platform::pump(platform::PumpEvent::DevicePoll);
    return "  ";  // the stick reads centred until it is calibrated
}

bool joystickButton(int button) {
    crt::delay(50);
    platform::pump(platform::PumpEvent::DevicePoll);
    return (gameport::state().buttons & (1 << button)) != 0;
}

MouseState mouseStatus() {
    platform::pump(platform::PumpEvent::DevicePoll);
    const mousedev::State& m = mousedev::state();
    return {m.buttons, m.x, m.y};
}

// Reading takes the counts: a second call straight after gives zeros.
void mouseMotion(int& dx, int& dy) {
    mousedev::State& m = mousedev::state();
    dx = m.motionX;
    dy = m.motionY;
    m.motionX = m.motionY = 0;
}
