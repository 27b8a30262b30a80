#include "hosts/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace {

using sdlhost::KeyAction;
using sdlhost::keyAction;
using Kind = KeyAction::Kind;

struct KeyCase {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    KeyAction expected;
};

constexpr KeyAction ext(std::uint8_t code) {
    return {Kind::Extended, code};
}
constexpr KeyAction ord(std::uint8_t code) {
    return {Kind::Ordinary, code};
}
constexpr KeyAction text() {
    return {Kind::Text, 0};
}
constexpr KeyAction none() {
    return {Kind::None, 0};
}

constexpr std::uint16_t kNum = KMOD_NUM;

const std::vector<KeyCase> kKeyCases = {
    // The cursor block, alone, with Shift (no change) and with Ctrl.
    {"Up", SDLK_UP, SDL_SCANCODE_UP, 0, ext(scan::Up)},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, kNum, ext(scan::Down)},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, ext(scan::Left)},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LSHIFT, ext(scan::Right)},
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, 0, ext(scan::Home)},
    {"End", SDLK_END, SDL_SCANCODE_END, 0, ext(scan::End)},
    {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, ext(scan::PgUp)},
    {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, ext(scan::PgDn)},
    {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, ext(scan::Ins)},
    {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, ext(scan::Del)},
    {"Ctrl+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, ext(scan::CtrlLeft)},
    {"Ctrl+Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_RCTRL, ext(scan::CtrlRight)},
    {"Ctrl+Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_LCTRL, ext(scan::CtrlHome)},
    {"Ctrl+End", SDLK_END, SDL_SCANCODE_END, KMOD_LCTRL, ext(scan::CtrlEnd)},
    {"Ctrl+PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LCTRL, ext(scan::CtrlPgUp)},
    {"Ctrl+PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL, ext(scan::CtrlPgDn)},
    {"Ctrl+Up is no PC key", SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL, none()},
    {"Alt+Up is no PC key", SDLK_UP, SDL_SCANCODE_UP, KMOD_LALT, none()},
    // Function keys and their Shift, Ctrl and Alt codes.
    {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, ext(scan::F1)},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, 0, ext(scan::F10)},
    {"Ctrl+F2", SDLK_F2, SDL_SCANCODE_F2, KMOD_LCTRL, ext(scan::CtrlF2)},
    {"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_RSHIFT, ext(84)},
    {"Alt+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LALT, ext(113)},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, ext(scan::F12)},
    // Control keys.
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, ord(key::Enter)},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, kNum, ord(key::Enter)},
    {"Ctrl+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, ord(10)},
    {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, ord(key::Esc)},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, ord(key::Backspace)},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, ord(key::Tab)},
    {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, ext(scan::ShiftTab)},
    // Ctrl+letters by the layout's letter; Alt+letters by the key's place.
    {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, ord(1)},
    {"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, ord(26)},
    {"Ctrl+Shift+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT, ord(3)},
    {"Ctrl+digit is nothing", SDLK_5, SDL_SCANCODE_5, KMOD_LCTRL, none()},
    {"Alt+A", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, ext(30)},
    {"Alt+M", SDLK_m, SDL_SCANCODE_M, KMOD_LALT, ext(50)},
    {"Alt+Q", SDLK_q, SDL_SCANCODE_Q, KMOD_LALT, ext(16)},
    {"Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, ext(120)},
    {"Alt+0", SDLK_0, SDL_SCANCODE_0, KMOD_LALT, ext(129)},
    {"Alt+comma is nothing", SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_LALT, none()},
    // AltGr (the right Alt) types characters: @ # [ ] on an Italian keyboard.
    {"AltGr+ò", 0xF2, SDL_SCANCODE_SEMICOLON, KMOD_RALT, text()},
    {"AltGr+e", SDLK_e, SDL_SCANCODE_E, KMOD_RALT, text()},
    // Characters come as text input, whatever the layout.
    {"a", SDLK_a, SDL_SCANCODE_A, 0, text()},
    {"Shift+a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS, text()},
    {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, text()},
    {"à", 0xE0, SDL_SCANCODE_APOSTROPHE, 0, text()},
    {"digit", SDLK_7, SDL_SCANCODE_7, kNum, text()},
    // The keypad: digits with Num Lock, cursor keys without it or with Shift.
    {"keypad 8, Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, kNum, text()},
    {"keypad 8", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, ext(scan::Up)},
    {"Shift+keypad 8, Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, kNum | KMOD_LSHIFT, ext(scan::Up)},
    {"keypad 7", SDLK_KP_7, SDL_SCANCODE_KP_7, 0, ext(scan::Home)},
    {"keypad 3", SDLK_KP_3, SDL_SCANCODE_KP_3, 0, ext(scan::PgDn)},
    {"keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, 0, ext(scan::Ins)},
    {"keypad point", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, ext(scan::Del)},
    {"keypad point, Num Lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, kNum, text()},
    {"Ctrl+keypad 4", SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_LCTRL, ext(scan::CtrlLeft)},
    {"keypad 5", SDLK_KP_5, SDL_SCANCODE_KP_5, 0, none()},
    {"keypad 5, Num Lock", SDLK_KP_5, SDL_SCANCODE_KP_5, kNum, text()},
    {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, text()},
    {"keypad divide, Num Lock", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, kNum, text()},
    // The window's own key and keys of no PC.
    {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, {Kind::ToggleFullScreen, 0}},
    {"AltGr+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT, {Kind::ToggleFullScreen, 0}},
    {"Alt+keypad Enter",
     SDLK_KP_ENTER,
     SDL_SCANCODE_KP_ENTER,
     KMOD_LALT,
     {Kind::ToggleFullScreen, 0}},
    {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, none()},
    {"Caps Lock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0, none()},
    {"Windows key", SDLK_LGUI, SDL_SCANCODE_LGUI, 0, none()},
    {"Print Screen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 0, none()},
};

TEST(SdlKeys, KeyEventsBecomeTheCodesOfAPcKeyboard) {
    for (const KeyCase& c : kKeyCases) {
        const KeyAction got = keyAction(c.sym, c.scancode, c.modifiers);
        EXPECT_EQ(got.kind, c.expected.kind) << c.name;
        EXPECT_EQ(got.code, c.expected.code) << c.name;
    }
}

TEST(SdlKeys, TextInputBecomesCp437) {
    struct TextCase {
        const char* utf8;
        std::string cp437;
    };
    const std::vector<TextCase> cases = {
        {"a", "a"},
        {"Z", "Z"},
        {" ", " "},
        // The Italian keyboard's own letters.
        {"à", "\x85"},
        {"è", "\x8A"},
        {"é", "\x82"},
        {"ì", "\x8D"},
        {"ò", "\x95"},
        {"ù", "\x97"},
        {"§°ç£", "\x15\xF8\x87\x9C"},
        // Several characters in one event (an input method's result).
        {"però", "per\x95"},
        // No CP437 code, control characters, broken UTF-8: nothing.
        {"€", ""},
        {"\t\r\x7F", ""},
        {"x\xC3", "x"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(sdlhost::textCodes(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
