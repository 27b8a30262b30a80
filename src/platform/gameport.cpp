#include "platform/gameport.h"

#include <algorithm>
#include <array>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/power_on.h"

namespace {

constexpr std::uint16_t GameAdapterBit = 1u << 12;

// An axis times out after about 24 µs plus 11 µs for every kΩ of the stick's
// 100 kΩ potentiometer; a read of the port takes about 1 µs. So a stick at
// one end falls after 24 reads, at the other after 1124.
constexpr long ReadsAtZero = 24;
constexpr long ReadsAcrossRange = 1100;
// The counting above keeps a run exact whatever the host's speed; but a
// timing is also over once its longest possible length has passed in time,
// so a read after a pause (50 ms in the stick detection) finds every
// connected axis fallen. Generous, so that a slow host never cuts a count.
constexpr std::int64_t TimingOverMs = 20;

struct Stick {
    bool connected = false;
    std::array<int, 2> position{128, 128};  // across, down
};

struct Port {
    std::array<Stick, 2> sticks;
    int buttons = 0;  // bit n: button n held
    bool timing = false;
    long readsSinceStart = 0;
    std::int64_t startMs = 0;
};
Port port;

long readsToFall(int position) {
    return ReadsAtZero + static_cast<long>(position) * ReadsAcrossRange / 255;
}

}  // namespace

namespace gameport {

std::uint8_t readPort() {
    platform::pump(platform::PumpEvent::DevicePoll);
    if (port.timing) ++port.readsSinceStart;
    const bool timeOver = pctime::nowMs() - port.startMs >= TimingOverMs;
    std::uint8_t value = 0;
    for (int s = 0; s < 2; ++s) {
        const Stick& stick = port.sticks[s];
        for (int axis = 0; axis < 2; ++axis) {
            const bool stillTiming =
                port.timing &&
                (!stick.connected ||
                 (!timeOver && port.readsSinceStart <= readsToFall(stick.position[axis])));
            if (stillTiming) value |= static_cast<std::uint8_t>(1u << (s * 2 + axis));
        }
    }
    for (int b = 0; b < 4; ++b) {
        if (!(port.buttons & (1 << b))) value |= static_cast<std::uint8_t>(Button0 << b);
    }
    return value;
}

void writePort(std::uint8_t) {
    platform::pump(platform::PumpEvent::DevicePoll);
    port.timing = true;
    port.readsSinceStart = 0;
    port.startMs = pctime::nowMs();
}

}  // namespace gameport

namespace hostinput {

void setGameAdapter(bool installed) {
    const std::uint16_t word = bios::equipmentWord();
    bios::setEquipmentWord(installed ? word | GameAdapterBit : word & ~GameAdapterBit);
}

void connectStick(int stick, bool connected) {
    if (stick == 1 || stick == 2) port.sticks[stick - 1].connected = connected;
}

void setStickPosition(int stick, int x, int y) {
    if (stick != 1 && stick != 2) return;
    port.sticks[stick - 1].position = {std::clamp(x, 0, 255), std::clamp(y, 0, 255)};
}

void setStickButtons(int buttons) {
    port.buttons = buttons & 0x0F;
}

}  // namespace hostinput

namespace platform {
void gamePortPowerOn() {
    port = Port{};
}
}  // namespace platform
