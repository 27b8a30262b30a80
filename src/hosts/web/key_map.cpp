#include "hosts/web/key_map.h"

#include <array>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace web {
namespace {

DosKey ext(std::uint8_t scanCode) {
    return {true, scanCode};
}
DosKey plain(std::uint8_t code) {
    return {false, code};
}

// The grey keys and function keys: their scan codes alone, with Shift, with
// Ctrl and with Alt (0: that combination gives nothing).
struct NamedKey {
    std::string_view key;
    std::uint8_t plain, shift, ctrl, alt;
};
constexpr std::array<NamedKey, 22> kNamedKeys = {{
    {"F1", 59, 84, 94, 104},         {"F2", 60, 85, 95, 105},
    {"F3", 61, 86, 96, 106},         {"F4", 62, 87, 97, 107},
    {"F5", 63, 88, 98, 108},         {"F6", 64, 89, 99, 109},
    {"F7", 65, 90, 100, 110},        {"F8", 66, 91, 101, 111},
    {"F9", 67, 92, 102, 112},        {"F10", 68, 93, 103, 113},
    {"F11", 133, 135, 137, 139},     {"F12", 134, 136, 138, 140},
    {"ArrowUp", 72, 72, 141, 152},   {"ArrowDown", 80, 80, 145, 160},
    {"ArrowLeft", 75, 75, 115, 155}, {"ArrowRight", 77, 77, 116, 157},
    {"Home", 71, 71, 119, 151},      {"End", 79, 79, 117, 159},
    {"PageUp", 73, 73, 132, 153},    {"PageDown", 81, 81, 118, 161},
    {"Insert", 82, 82, 146, 162},    {"Delete", 83, 83, 147, 163},
}};

// Alt with a letter or digit gives the scan code of its key (where it stands
// on the keyboard, whatever the layout).
std::optional<std::uint8_t> altScanCode(std::string_view code) {
    constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    constexpr std::uint8_t kRowStart[] = {16, 30, 44};
    if (code.size() == 4 && code.substr(0, 3) == "Key") {
        for (int row = 0; row < 3; ++row) {
            const auto at = kRows[row].find(code[3]);
            if (at != std::string_view::npos) return static_cast<std::uint8_t>(kRowStart[row] + at);
        }
    }
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
        return static_cast<std::uint8_t>(code[5] == '0' ? 129 : 120 + (code[5] - '1'));
    }
    if (code == "Minus") return 130;
    if (code == "Equal") return 131;
    return std::nullopt;
}

// The letter a Ctrl combination stands for: the key's own letter, or on a
// layout whose key gives none, the letter of its position.
std::optional<char> ctrlLetter(std::string_view key, std::string_view code) {
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') return c;
    }
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return code[3];
    }
    return std::nullopt;
}

// The one character a key types, when its key name is a single code point.
std::optional<char32_t> singleCharacter(std::string_view key) {
    if (key.empty()) return std::nullopt;
    std::size_t i = 0;
    const char32_t cp = cp437::decodeUtf8(key, i);
    if (cp == cp437::kMalformed || i != key.size()) return std::nullopt;
    return cp;
}

}  // namespace

std::optional<DosKey> dosKeyOf(std::string_view key, std::string_view code, unsigned modifiers) {
    if (modifiers & kMeta) return std::nullopt;
    const bool shift = modifiers & kShift;
    // AltGr types characters (on some systems it arrives as Ctrl+Alt).
    const bool altGraph = (modifiers & kAltGraph) || ((modifiers & kCtrl) && (modifiers & kAlt));
    const bool ctrl = (modifiers & kCtrl) && !altGraph;
    const bool alt = (modifiers & kAlt) && !altGraph;

    for (const NamedKey& k : kNamedKeys) {
        if (k.key != key) continue;
        const std::uint8_t scanCode = alt ? k.alt : ctrl ? k.ctrl : shift ? k.shift : k.plain;
        return ext(scanCode);
    }
    if (key == "Enter") return alt ? ext(28) : plain(ctrl ? 10 : key::Enter);
    if (key == "Escape") return alt ? ext(1) : plain(key::Esc);
    if (key == "Backspace") return alt ? ext(14) : plain(ctrl ? 127 : key::Backspace);
    if (key == "Tab") {
        if (alt) return ext(165);
        if (ctrl) return ext(148);
        return shift ? ext(scan::ShiftTab) : plain(key::Tab);
    }

    const std::optional<char32_t> character = singleCharacter(key);
    if (!character) return std::nullopt;  // a modifier, a dead key, a key of the browser's
    if (alt) {
        if (const auto scanCode = altScanCode(code)) return ext(*scanCode);
        return std::nullopt;
    }
    if (ctrl) {
        if (*character == U' ') return plain(key::Space);
        if (shift) return std::nullopt;  // Ctrl+Shift+letter: the browser's own shortcuts
        if (const auto letter = ctrlLetter(key, code)) {
            return plain(static_cast<std::uint8_t>(*letter - 'A' + 1));
        }
        return std::nullopt;
    }
    const int cp437Code = cp437::fromUnicode(*character);
    if (cp437Code <= 0) return std::nullopt;
    return plain(static_cast<std::uint8_t>(cp437Code));
}

int packDosKey(const std::optional<DosKey>& key) {
    if (!key) return -1;
    return (key->extended ? 0x100 : 0) | key->code;
}

}  // namespace web
