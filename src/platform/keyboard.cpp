#include "platform/keyboard.h"

#include <array>
#include <deque>
#include <string>

#include "platform/host.h"

namespace keyboard {
namespace {
std::deque<std::uint8_t> queue;

struct NamedKey {
    std::string_view name;
    bool extended;
    std::uint8_t code;
};
constexpr std::array<NamedKey, 34> kNamedKeys = {{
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

void push(std::uint8_t code) {
    queue.push_back(code);
}
void pushExtended(std::uint8_t scanCode) {
    queue.push_back(0);
    queue.push_back(scanCode);
}
bool empty() {
    return queue.empty();
}
std::size_t queued() {
    return queue.size();
}
void clear() {
    queue.clear();
}

bool pushNamed(std::string_view name) {
    for (const NamedKey& k : kNamedKeys) {
        if (k.name == name) {
            k.extended ? pushExtended(k.code) : push(k.code);
            return true;
        }
    }
    if (name.size() == 6 && name.substr(0, 5) == "Ctrl+") {
        const char letter = name[5];
        if (letter >= 'A' && letter <= 'Z') {
            push(static_cast<std::uint8_t>(letter - 'A' + 1));
            return true;
        }
    }
    if (name.size() == 1) {
        push(static_cast<std::uint8_t>(name[0]));
        return true;
    }
    return false;
}

std::uint8_t pop() {
    const std::uint8_t code = queue.front();
    queue.pop_front();
    return code;
}
}  // namespace keyboard

namespace crt {

bool keyPressed() {
    platform::pump(platform::PumpEvent::KeyboardPoll, keyboard::empty());
    return !keyboard::empty();
}

std::uint8_t readKey() {
    while (!keyPressed()) {
    }
    return keyboard::pop();
}

}  // namespace crt
