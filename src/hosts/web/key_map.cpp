/*
 * Turns a browser key event into a PC key with its modifiers, or into a bare character, and packs
 * the result into one int. keyPressOf tries the named keys first, then treats the key as a single
 * character: ASCII letters find their PC key by what was typed, other characters by the physical
 * place in code. Whatever it finds must still yield codes from the PC keyboard tables, or the
 * browser keeps the event. No state is kept between calls.
 */
#include "hosts/web/key_map.h"

#include <array>

#include "platform/cp437.h"

namespace web {
namespace {

using pckeys::Key;

// One row of either table below; name is matched against KeyboardEvent.key in NamedKeys but
// against KeyboardEvent.code in CharacterKeys.
struct NamedKey {
    std::string_view name;
    Key key;
};

// KeyboardEvent.key of the keys that type no character.
// clang-format off
constexpr std::array<NamedKey, 26> NamedKeys = {{
    {"Escape", Key::Esc},    {"F1", Key::F1},           {"F2", Key::F2},        {"F3", Key::F3},
    {"F4", Key::F4},         {"F5", Key::F5},           {"F6", Key::F6},        {"F7", Key::F7},
    {"F8", Key::F8},         {"F9", Key::F9},           {"F10", Key::F10},      {"F11", Key::F11},
    {"F12", Key::F12},       {"Backspace", Key::Backspace}, {"Tab", Key::Tab},  {"Enter", Key::Enter},
    {"Insert", Key::Ins},    {"Delete", Key::Del},      {"Home", Key::Home},    {"End", Key::End},
    {"PageUp", Key::PgUp},   {"PageDown", Key::PgDn},   {"ArrowUp", Key::Up},   {"ArrowDown", Key::Down},
    {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
}};

// KeyboardEvent.code of the keys that type characters, but the letters and digits.
constexpr std::array<NamedKey, 19> CharacterKeys = {{
    {"Backquote", Key::Backquote},         {"Minus", Key::Minus},
    {"Equal", Key::Equal},                 {"BracketLeft", Key::BracketLeft},
    {"BracketRight", Key::BracketRight},   {"Backslash", Key::Backslash},
    {"Semicolon", Key::Semicolon},         {"Quote", Key::Quote},
    {"IntlBackslash", Key::IntlBackslash}, {"Comma", Key::Comma},
    {"Period", Key::Period},               {"Slash", Key::Slash},
    {"Space", Key::Space},                 {"NumpadDecimal", Key::KpPeriod},
    {"NumpadDivide", Key::KpDivide},       {"NumpadMultiply", Key::KpMultiply},
    {"NumpadSubtract", Key::KpMinus},      {"NumpadAdd", Key::KpPlus},
    {"NumpadEnter", Key::KpEnter},
}};
// clang-format on

std::optional<Key> keyOfCode(std::string_view code) {
    // The exact length is tested first, so the index is in range and longer codes such as
    // "NumpadAdd" fall through to the table.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return pckeys::letterKey(code[3]);
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return pckeys::digitKey(code[5] - '0');
    if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9')
        return pckeys::keypadDigitKey(code[6] - '0');
    for (const NamedKey& k : CharacterKeys) {
        if (k.name == code) return k.key;
    }
    return std::nullopt;
}

bool isLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// The one character a key types, when its key name is a single code point.
std::optional<char32_t> singleCharacter(std::string_view key) {
    if (key.empty()) return std::nullopt;
    std::size_t i = 0;
    const char32_t cp = cp437::decodeUtf8(key, i);
    // The decoder moves i past one code point, so a name such as "Shift" stops at 1 of 5 bytes and
    // is refused.
    if (cp == cp437::Malformed || i != key.size()) return std::nullopt;
    return cp;
}

// The browser's shortcuts that are the PC's keys too.
bool browsersOwn(char32_t character, bool shift, bool ctrl) {
    if (!ctrl) return false;
    if (shift && isLetter(character)) return true;
    return (character >= U'0' && character <= U'9') || character == U'-' || character == U'=' ||
           character == U'+';
}

bool givesSomething(const KeyPress& press) {
    if (!press.pcKey) return !pckeys::typedCodes(press.character).empty();
    return !pckeys::codesOf(press.key, press.modifiers, press.character).empty();
}

}  // namespace

std::optional<KeyPress> keyPressOf(std::string_view key, std::string_view code,
                                   unsigned modifiers) {
    if (modifiers & Meta) return std::nullopt;
    // AltGr types the layout's characters (on some systems it arrives as Ctrl+Alt).
    const bool altGraph = (modifiers & AltGraph) || ((modifiers & Ctrl) && (modifiers & Alt));
    const bool shift = modifiers & Shift;
    // Under AltGr both Ctrl and Alt are dropped, or a character typed with it would be taken for a
    // shortcut.
    const bool ctrl = (modifiers & Ctrl) && !altGraph;
    const bool alt = (modifiers & Alt) && !altGraph;
    unsigned held =
        (shift ? pckeys::Shift : 0u) | (ctrl ? pckeys::Ctrl : 0u) | (alt ? pckeys::Alt : 0u);

    std::optional<KeyPress> press;
    for (const NamedKey& k : NamedKeys) {
        // Both Enter keys report "Enter" as their key; only the code tells the keypad's apart.
        if (k.name == key)
            press = KeyPress{true, code == "NumpadEnter" ? Key::KpEnter : k.key, held};
    }
    if (!press) {
        const std::optional<char32_t> character = singleCharacter(key);
        if (!character) return std::nullopt;  // a modifier, a dead key, a key of the browser's
        if (browsersOwn(*character, shift, ctrl)) return std::nullopt;
        // On a French layout the key with code "KeyQ" types 'a' and gives the A key, while
        // "Digit2" typing 'é' gives the 2 key.
        std::optional<Key> pcKey =
            isLetter(*character)
                ? std::optional<Key>(pckeys::letterKey(static_cast<char>(*character)))
                : keyOfCode(code);
        if (pcKey && code.starts_with("Numpad") && *pcKey != Key::KpEnter) {
            // Shift is cleared because on a PC it reverses Num Lock, which would turn the digit
            // back into a cursor key.
            held = (held & ~pckeys::Shift) | pckeys::NumLock;  // it typed its character
        }
        // A bare character carries no modifiers, so a Ctrl or Alt combination without a PC key
        // can't be expressed.
        if (!pcKey && (ctrl || alt)) return std::nullopt;
        press = pcKey ? KeyPress{true, *pcKey, held, *character}
                      : KeyPress{false, Key::Esc, 0, *character};
    }
    if (!givesSomething(*press)) return std::nullopt;
    return press;
}

// Key and modifiers must each fit in 8 bits, below the CharacterOnly bit: key value 30 with
// modifiers 3 packs to 30 + 768 = 798. The character is not included.
int packKeyPress(const std::optional<KeyPress>& press) {
    if (!press) return -1;
    if (!press->pcKey) return CharacterOnly;
    return static_cast<int>(press->key) | static_cast<int>(press->modifiers << 8);
}

// Callers must sort out -1 beforehand: it has every bit set, so it would read as CharacterOnly.
KeyPress unpackKeyPress(int packed, char32_t character) {
    if (packed & CharacterOnly) return {false, Key::Esc, 0, character};
    return {true, static_cast<Key>(packed & 0xFF), static_cast<unsigned>(packed >> 8) & 0xFF,
            character};
}

}  // namespace web
