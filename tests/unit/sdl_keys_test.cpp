// SDL's key events as the PC's keys: the window's whole translation (what
// each key then gives the program is the PC's table: pc_keyboard_test.cpp).
#include "hosts/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pckeys::Key;
using sdlhost::KeyAction;
using sdlhost::keyAction;
using Kind = KeyAction::Kind;

// Checks the translation of SDL key events row by row: a table pairs a keysym, a scancode and
// SDL's modifier bits with the action they must give. The small constexpr builders below write the
// expected actions, and one test at the end passes each row to keyAction and compares the results.
// Symbol and scancode are separate columns because a layout can make them disagree, and the rows
// where they do show which of the two decides. The name only labels a failure.
struct KeyCase {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    KeyAction expected;
};

// The expected result for a key passed on to the PC. Leaving the modifiers out is itself a claim:
// the translation must report none, even when the event carried some, as in the AltGr rows.
constexpr KeyAction pc(Key key, unsigned modifiers = 0) {
    return {Kind::PcKey, key, modifiers};
}
// Only the kind is filled in. The test stops after the kind for such rows, so key and modifiers
// keep their defaults and are not compared.
constexpr KeyAction text() {
    return {Kind::Text};
}
// A value-initialised KeyAction stands for an event that gives nothing, so these rows rely on the
// default kind being the one for no action.
constexpr KeyAction none() {
    return {};
}
constexpr KeyAction fullScreen() {
    return {Kind::ToggleFullScreen};
}

// SDL's bit, for the event column; NumLock below is the PC's bit, for the expected column. The two
// belong to different sets and must not be swapped.
constexpr std::uint16_t Num = KMOD_NUM;
// These name no side: left and right Ctrl both become Ctrl, and either Shift becomes Shift. Alt is
// expected from the left Alt alone.
constexpr unsigned Shift = pckeys::Shift, Ctrl = pckeys::Ctrl, Alt = pckeys::Alt,
                   NumLock = pckeys::NumLock;

// Rows are positional: name, symbol, scancode, SDL modifiers, expected action. Symbol z at
// scancode Y must give Key::Z, as the letter follows the layout, while 0x0444 at scancode A gives
// Key::A by its place. Right Alt drops Alt and Ctrl from the result, so Ctrl with right Alt on Q
// expects modifiers 0, yet right Alt with Enter still toggles full screen. Caps Lock adds no bit,
// and Num Lock is reported for Down and digit 7 as well as for the keypad.
const std::vector<KeyCase> KeyCases = {
    // The cursor block, alone, with Shift and with Ctrl.
    {"Up", SDLK_UP, SDL_SCANCODE_UP, 0, pc(Key::Up)},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, Num, pc(Key::Down, NumLock)},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, pc(Key::Left)},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LSHIFT, pc(Key::Right, Shift)},
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, 0, pc(Key::Home)},
    {"End", SDLK_END, SDL_SCANCODE_END, 0, pc(Key::End)},
    {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, pc(Key::PgUp)},
    {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, pc(Key::PgDn)},
    {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, pc(Key::Ins)},
    {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, pc(Key::Del)},
    {"Ctrl+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, pc(Key::Left, Ctrl)},
    {"Ctrl+Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_RCTRL, pc(Key::Right, Ctrl)},
    {"Ctrl+PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL, pc(Key::PgDn, Ctrl)},
    {"Ctrl+Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL, pc(Key::Up, Ctrl)},
    {"Alt+Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_LALT, pc(Key::Up, Alt)},
    // Function keys.
    {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, pc(Key::F1)},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, 0, pc(Key::F10)},
    {"Ctrl+F2", SDLK_F2, SDL_SCANCODE_F2, KMOD_LCTRL, pc(Key::F2, Ctrl)},
    {"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_RSHIFT, pc(Key::F1, Shift)},
    {"Alt+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LALT, pc(Key::F10, Alt)},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, pc(Key::F12)},
    // Control keys.
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, pc(Key::Enter)},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Num, pc(Key::KpEnter, NumLock)},
    {"Ctrl+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, pc(Key::Enter, Ctrl)},
    {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, pc(Key::Esc)},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, pc(Key::Backspace)},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, pc(Key::Tab)},
    {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, pc(Key::Tab, Shift)},
    // A letter's key is the layout's; every other key is the key in its place.
    {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, pc(Key::A, Ctrl)},
    {"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, pc(Key::Z, Ctrl)},
    {"Ctrl+Shift+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT, pc(Key::C, Ctrl | Shift)},
    {"Ctrl+Z where QWERTZ has Y", SDLK_z, SDL_SCANCODE_Y, KMOD_LCTRL, pc(Key::Z, Ctrl)},
    {"a Cyrillic letter by its place", 0x0444, SDL_SCANCODE_A, KMOD_LCTRL, pc(Key::A, Ctrl)},
    {"Ctrl+digit", SDLK_5, SDL_SCANCODE_5, KMOD_LCTRL, pc(Key::Digit5, Ctrl)},
    {"Alt+A", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, pc(Key::A, Alt)},
    {"Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, pc(Key::Digit1, Alt)},
    {"Alt+0", SDLK_0, SDL_SCANCODE_0, KMOD_LALT, pc(Key::Digit0, Alt)},
    {"Alt+comma", SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_LALT, pc(Key::Comma, Alt)},
    // AltGr (the right Alt) types the layout's characters: @ # [ ] on an
    // Italian keyboard; with it, Ctrl too is the layout's.
    {"AltGr+ò", 0xF2, SDL_SCANCODE_SEMICOLON, KMOD_RALT, pc(Key::Semicolon)},
    {"AltGr+e", SDLK_e, SDL_SCANCODE_E, KMOD_RALT, pc(Key::E)},
    {"AltGr as Ctrl+right Alt", SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT, pc(Key::Q)},
    // Characters: the key, whose text follows.
    {"a", SDLK_a, SDL_SCANCODE_A, 0, pc(Key::A)},
    {"Shift+a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS, pc(Key::A, Shift)},
    {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, pc(Key::Space)},
    {"à", 0xE0, SDL_SCANCODE_APOSTROPHE, 0, pc(Key::Quote)},
    {"ù on an ISO keyboard", 0xF9, SDL_SCANCODE_NONUSHASH, 0, pc(Key::Backslash)},
    {"< on the 102nd key", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 0, pc(Key::IntlBackslash)},
    {"digit", SDLK_7, SDL_SCANCODE_7, Num, pc(Key::Digit7, NumLock)},
    // The keypad goes with Num Lock's state.
    {"keypad 8, Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, Num, pc(Key::Kp8, NumLock)},
    {"keypad 8", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, pc(Key::Kp8)},
    {"Shift+keypad 8", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_LSHIFT, pc(Key::Kp8, Shift)},
    {"Shift+keypad 8, Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, Num | KMOD_LSHIFT,
     pc(Key::Kp8, NumLock | Shift)},
    {"keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, 0, pc(Key::Kp0)},
    {"keypad point", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, pc(Key::KpPeriod)},
    {"Ctrl+keypad 4", SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_LCTRL, pc(Key::Kp4, Ctrl)},
    {"keypad 5", SDLK_KP_5, SDL_SCANCODE_KP_5, 0, pc(Key::Kp5)},
    {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, pc(Key::KpPlus)},
    {"keypad divide, Num Lock", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, Num,
     pc(Key::KpDivide, NumLock)},
    // The window's own key, keys of no PC, and a key of no PC that types.
    {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, fullScreen()},
    {"AltGr+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT, fullScreen()},
    {"Alt+keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_LALT, fullScreen()},
    {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, none()},
    {"Caps Lock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0, none()},
    {"Windows key", SDLK_LGUI, SDL_SCANCODE_LGUI, 0, none()},
    {"Print Screen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 0, none()},
    {"a key of no PC that types", 0x00A5, SDL_SCANCODE_INTERNATIONAL3, 0, text()},
    {"that key with Ctrl", 0x00A5, SDL_SCANCODE_INTERNATIONAL3, KMOD_LCTRL, none()},
};

TEST(SdlKeys, KeyEventsBecomeThePcsKeys) {
    for (const KeyCase& c : KeyCases) {
        const KeyAction got = keyAction(c.sym, c.scancode, c.modifiers);
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
        // wrong row by name.
        EXPECT_EQ(got.kind, c.expected.kind) << c.name;
        // Key and modifiers matter only for a PC key. If a row expects one and gets another kind,
        // the line above has already failed, and this skips two more messages about the same
        // fault.
        if (got.kind != Kind::PcKey) continue;
        EXPECT_EQ(pckeys::nameOf(got.key), pckeys::nameOf(c.expected.key)) << c.name;
        // The whole set is compared, so an extra bit fails as surely as a missing one: an Alt left
        // over from AltGr+e would show here against 0.
        EXPECT_EQ(got.modifiers, c.expected.modifiers) << c.name;
    }
}

}  // namespace
