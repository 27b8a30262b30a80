// SDL keyboard events -> the PC's keys.
//
// A key press (keycode, physical scancode, modifiers) is a key of the PC with
// the modifiers held (the PC's keyboard table then decides what the program
// reads: pc_keyboard.h), a key the PC has not that types a character (its
// text comes through SDL's text input), the window's own Alt+Enter, or
// nothing. A letter's key is the one the layout puts the letter on (SDL's
// keycode: Ctrl+Z is Ctrl+Z on every layout); every other key is the key in
// its place (SDL's scancode). The right Alt is AltGr on most layouts: it types
// the layout's characters (@ # [ ] on an Italian keyboard) and is no modifier
// of the PC's. Num Lock's state goes with the keypad's keys.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/pc_keyboard.h"

namespace sdlhost {

struct KeyAction {
    enum class Kind : std::uint8_t {
        None,              // no key of the PC: ignored, and so is any text it makes
        PcKey,             // key with modifiers
        Text,              // no key of the PC, but its character comes as text input
        ToggleFullScreen,  // Alt+Enter: the window's, never the program's
    };
    Kind kind = Kind::None;
    pckeys::Key key = pckeys::Key::Esc;
    unsigned modifiers = 0;
    bool operator==(const KeyAction&) const = default;
};

KeyAction keyAction(SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t modifiers);

// A key whose character SDL may send no text for: the keypad's, whose
// characters are the PC's table's own on every layout but its point's (Shift
// with the keypad's 8 while Num Lock is off types 8 on a PC, and SDL sends
// KP_8 with no text). Without text, the window types the table's character.
bool textMayNotFollow(pckeys::Key key);

}  // namespace sdlhost
