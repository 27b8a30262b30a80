// A browser's key press -> the PC's key and the modifiers held, for the PC's
// keyboard table to decide what the program reads (pc_keyboard.h). Pure: the
// page asks it on every keydown, to know whether the key is the program's
// (and so kept from the browser).
//
// Named keys (arrows, F1, Enter …) go by KeyboardEvent.key; a letter's key is
// the one that types the letter (the layout's: Ctrl+Z is Ctrl+Z everywhere),
// any other character's the key in its place (KeyboardEvent.code). The
// browser has applied Num Lock already: a keypad key that types a digit is
// the keypad with Num Lock on. A character typed by a key the PC has not (a
// phone's keyboard gives no place) is taken as the character alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pc_keyboard.h"

namespace web {

// KeyboardEvent's modifier state, as the page passes it.
enum Modifier : unsigned {
    Shift = 1,
    Ctrl = 2,
    Alt = 4,
    AltGraph = 8,  // AltGr held (getModifierState("AltGraph"))
    Meta = 16,     // the Windows or Command key: always the browser's
};

struct KeyPress {
    bool pcKey = true;  // false: only the character, no key of the PC
    pckeys::Key key = pckeys::Key::Esc;
    unsigned modifiers = 0;  // pckeys::Modifier bits
    char32_t character = 0;  // what the key types (KeyboardEvent.key), 0 for none
    bool operator==(const KeyPress&) const = default;
};

// key is KeyboardEvent.key (UTF-8), code is KeyboardEvent.code. Nothing for a
// key that is the browser's: one the PC gives nothing for (a lone modifier, a
// dead key, Ctrl+Up), anything with Meta, and the browser's own shortcuts that
// a PC had codes for: Ctrl+Shift with a letter (its developer tools, paste),
// Ctrl with a digit, - = or + (its tabs and zoom).
std::optional<KeyPress> keyPressOf(std::string_view key, std::string_view code, unsigned modifiers);

// The packed form the page queues beside the character: key | modifiers << 8,
// or CharacterOnly; -1 for the browser's.
inline constexpr int CharacterOnly = 1 << 16;
int packKeyPress(const std::optional<KeyPress>& press);
KeyPress unpackKeyPress(int packed, char32_t character);

}  // namespace web
