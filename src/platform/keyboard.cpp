#include "platform/keyboard.h"

#include <algorithm>
#include <array>
#include <deque>

#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/power_on.h"

namespace {

// One keystroke as the BIOS buffer holds it: an ordinary key's code, or an
// extended key's scan code (read as 0, then the scan code).
struct Keystroke {
    bool extended;
    std::uint8_t code;
};

std::deque<Keystroke> buffer;     // at most kKeyboardBufferKeys
std::deque<Keystroke> typeAhead;  // held for the buffer, without a bound
bool secondCodeWaiting = false;   // an extended key's 0 was read, its scan code not yet
std::uint8_t secondCode = 0;

// The type-ahead moves into the buffer as room appears.
void refill() {
    while (!typeAhead.empty() && buffer.size() < hostinput::kKeyboardBufferKeys) {
        buffer.push_back(typeAhead.front());
        typeAhead.pop_front();
    }
}

bool press(Keystroke k) {
    platform::noteInput();
    refill();
    if (buffer.size() >= hostinput::kKeyboardBufferKeys) return false;
    buffer.push_back(k);
    return true;
}

bool anyWaiting() {
    return secondCodeWaiting || !buffer.empty() || !typeAhead.empty();
}

struct KeyName {
    std::string_view name;
    bool extended;
    std::uint8_t code;
};
constexpr std::array<KeyName, 34> kKeyNames = {{
    {"Enter", false, key::Enter},
    {"Esc", false, key::Esc},
    {"Tab", false, key::Tab},
    {"Backspace", false, key::Backspace},
    {"Space", false, key::Space},
    {"Up", true, scan::Up},
    {"Down", true, scan::Down},
    {"Left", true, scan::Left},
    {"Right", true, scan::Right},
    {"Home", true, scan::Home},
    {"End", true, scan::End},
    {"PgUp", true, scan::PgUp},
    {"PgDn", true, scan::PgDn},
    {"Ins", true, scan::Ins},
    {"Del", true, scan::Del},
    {"F1", true, scan::F1},
    {"F2", true, scan::F2},
    {"F3", true, scan::F3},
    {"F4", true, scan::F4},
    {"F5", true, scan::F5},
    {"F6", true, scan::F6},
    {"F7", true, scan::F7},
    {"F8", true, scan::F8},
    {"F9", true, scan::F9},
    {"F10", true, scan::F10},
    {"F11", true, scan::F11},
    {"F12", true, scan::F12},
    {"Ctrl+F2", true, scan::CtrlF2},
    {"Ctrl+Left", true, scan::CtrlLeft},
    {"Ctrl+Right", true, scan::CtrlRight},
    {"Ctrl+Home", true, scan::CtrlHome},
    {"Ctrl+End", true, scan::CtrlEnd},
    {"Shift+Tab", true, scan::ShiftTab},
    {"Ctrl+PgUp", true, scan::CtrlPgUp},
}};

}  // namespace

namespace hostinput {

bool pressKey(std::uint8_t code) {
    return press({false, code});
}
bool pressExtendedKey(std::uint8_t scanCode) {
    return press({true, scanCode});
}
void typeAhead(std::uint8_t code) {
    platform::noteInput();
    ::typeAhead.push_back({false, code});
}
void typeAheadExtended(std::uint8_t scanCode) {
    platform::noteInput();
    ::typeAhead.push_back({true, scanCode});
}

std::optional<NamedKey> keyNamed(std::string_view name) {
    for (const KeyName& k : kKeyNames) {
        if (k.name == name) return NamedKey{k.extended, k.code};
    }
    if (name.size() == 6 && name.substr(0, 5) == "Ctrl+" && name[5] >= 'A' && name[5] <= 'Z')
        return NamedKey{false, static_cast<std::uint8_t>(name[5] - 'A' + 1)};
    if (name.size() == 1) return NamedKey{false, static_cast<std::uint8_t>(name[0])};
    return std::nullopt;
}

bool typeAheadNamed(std::string_view name) {
    const std::optional<NamedKey> k = keyNamed(name);
    if (!k) return false;
    k->extended ? typeAheadExtended(k->code) : typeAhead(k->code);
    return true;
}

std::size_t typeAheadKeys() {
    return ::typeAhead.size();
}
std::size_t keysWaiting() {
    return buffer.size() + ::typeAhead.size();
}
void dropTypeAhead(std::size_t lastKeys) {
    ::typeAhead.resize(::typeAhead.size() - std::min(lastKeys, ::typeAhead.size()));
}
bool keyboardIdle() {
    return !anyWaiting();
}
void clearKeyboard() {
    buffer.clear();
    ::typeAhead.clear();
    secondCodeWaiting = false;
}

}  // namespace hostinput

namespace crt {

bool keyPressed() {
    platform::pump(platform::PumpEvent::KeyboardPoll, !anyWaiting());
    refill();
    return secondCodeWaiting || !buffer.empty();
}

std::uint8_t readKey() {
    while (!keyPressed()) {
    }
    if (secondCodeWaiting) {
        secondCodeWaiting = false;
        return secondCode;
    }
    const Keystroke k = buffer.front();
    buffer.pop_front();
    refill();
    if (!k.extended) return k.code;
    secondCodeWaiting = true;
    secondCode = k.code;
    return 0;
}

}  // namespace crt

namespace platform {
void keyboardPowerOn() {
    hostinput::clearKeyboard();
}
}  // namespace platform
