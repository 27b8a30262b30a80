// SDL keyboard events -> the codes a PC keyboard gives a DOS program.
//
// A key press (keysym, physical scancode, modifiers) is either a key the BIOS
// reports on its own (extended keys as their scan code, Enter, Esc, Tab,
// Backspace, Ctrl+letters, Alt+letters), a character that arrives through
// SDL's text input (every printable character, whatever the layout: so an
// Italian keyboard's à è é ì ò ù come as text), the host's own Alt+Enter, or
// nothing a PC keyboard would report.
//
// The keypad follows Num Lock as the BIOS does: digits (as text) with Num
// Lock on, the cursor keys with it off or with Shift held.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace sdlhost {

struct KeyAction {
    enum class Kind : std::uint8_t {
        None,              // no PC key: ignored, and so is any text it makes
        Text,              // the character comes as text input
        Ordinary,          // code is the key's CP437 code
        Extended,          // code is the scan code (read as 0, then code)
        ToggleFullScreen,  // Alt+Enter: the window's, never the program's
    };
    Kind kind = Kind::None;
    std::uint8_t code = 0;
    bool operator==(const KeyAction&) const = default;
};

KeyAction keyAction(SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t modifiers);

// Text input (UTF-8) as CP437 codes; characters without a CP437 code and
// control characters are dropped.
std::string textCodes(std::string_view utf8);

}  // namespace sdlhost
