// The joystick on the game port.
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/gameport.h"
#include "setup/devices.h"

namespace {
constexpr std::uint16_t kGameAdapterBit = 1u << 12;
}

bool joystickPresent() {
    return (bios::equipmentWord() & kGameAdapterBit) != 0;
}

bool joystickButton(int button) {
    crt::delay(50);
    return (gameport::readPort() & (gameport::kButton0 << button)) == 0;
}

std::string joystickPoll(int) {
    gameport::readPort();
    return "  ";  // the stick reads centred until it is calibrated
}
