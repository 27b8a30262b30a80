/*
 * Turns one SDL key press into a PC key with its modifiers, a request for text input, the
 * full-screen switch, or nothing. The modifiers are sorted out first, because AltGr changes what
 * Ctrl and Alt mean in every later step. Letters are then taken from the keycode and other keys
 * from the scancode, through runs of consecutive codes and a table for the rest. No state is kept
 * between calls.
 */
#include "hosts/sdl/sdl_keys.h"

#include <array>
#include <optional>

namespace sdlhost {
namespace {

using pckeys::Key;

// The keys SDL names by place that are not in a run (letters, digits, F1-F12,
// the keypad's digits).
struct PlacedKey {
    SDL_Scancode scancode;
    Key key;
};
// clang-format off
constexpr std::array<PlacedKey, 35> PlacedKeys = {{
    {SDL_SCANCODE_RETURN, Key::Enter},           {SDL_SCANCODE_ESCAPE, Key::Esc},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_SPACE, Key::Space},            {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equal},           {SDL_SCANCODE_LEFTBRACKET, Key::BracketLeft},
    {SDL_SCANCODE_RIGHTBRACKET, Key::BracketRight}, {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_NONUSHASH, Key::Backslash},    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote},       {SDL_SCANCODE_GRAVE, Key::Backquote},
    {SDL_SCANCODE_COMMA, Key::Comma},            {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},            {SDL_SCANCODE_NONUSBACKSLASH, Key::IntlBackslash},
    {SDL_SCANCODE_INSERT, Key::Ins},             {SDL_SCANCODE_DELETE, Key::Del},
    {SDL_SCANCODE_HOME, Key::Home},              {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PgUp},            {SDL_SCANCODE_PAGEDOWN, Key::PgDn},
    {SDL_SCANCODE_UP, Key::Up},                  {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},              {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_KP_PERIOD, Key::KpPeriod},     {SDL_SCANCODE_KP_DIVIDE, Key::KpDivide},
    {SDL_SCANCODE_KP_MULTIPLY, Key::KpMultiply}, {SDL_SCANCODE_KP_MINUS, Key::KpMinus},
    {SDL_SCANCODE_KP_PLUS, Key::KpPlus},         {SDL_SCANCODE_KP_ENTER, Key::KpEnter},
    {SDL_SCANCODE_KP_0, Key::Kp0},
}};
// clang-format on

std::optional<Key> keyInPlace(SDL_Scancode s) {
    // Reached for a letter's place only when the keycode is not a to z: on a Cyrillic layout the
    // key in the A place still gives the PC's A.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return pckeys::letterKey(static_cast<char>('A' + (s - SDL_SCANCODE_A)));
    // SDL puts 0 after 9, so the run starts at 1 (the scancode of 7 gives 1 + 6 = 7) and 0 is
    // matched apart; the keypad's 0 is in the table for the same reason.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return pckeys::digitKey(1 + (s - SDL_SCANCODE_1));
    if (s == SDL_SCANCODE_0) return Key::Digit0;
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return pckeys::functionKey(1 + (s - SDL_SCANCODE_F1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return pckeys::keypadDigitKey(1 + (s - SDL_SCANCODE_KP_1));
    for (const PlacedKey& k : PlacedKeys) {
        if (k.scancode == s) return k.key;
    }
    return std::nullopt;
}

}  // namespace

KeyAction keyAction(SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t modifiers) {
    const bool altGr = (modifiers & (KMOD_RALT | KMOD_MODE)) != 0;
    // AltGr may come with Ctrl (Windows sends it as Ctrl+right Alt): both are the layout's.
    const bool ctrl = (modifiers & KMOD_CTRL) != 0 && !altGr;
    // Only the left Alt counts, and AltGr held with it cancels it.
    const bool alt = (modifiers & KMOD_LALT) != 0 && !altGr;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;

    const bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
    // Either Alt will do here. Ctrl with the left Alt and Enter is passed on as a PC key instead.
    if (enter && (alt || altGr) && !ctrl) return {KeyAction::Kind::ToggleFullScreen};

    std::optional<Key> key;
    if (sym >= SDLK_a && sym <= SDLK_z) {
        key = pckeys::letterKey(static_cast<char>(sym));
    } else {
        key = keyInPlace(scancode);
    }
    if (!key) {
        // A key of no PC: only a character it types is taken, through text input.
        const bool printable =
            (sym & SDLK_SCANCODE_MASK) == 0 && sym >= SDLK_SPACE && sym != SDLK_DELETE;
        // Keycodes carrying SDL's scancode bit stand for no character. AltGr has already cleared
        // ctrl and alt, so its characters still come through as text.
        return printable && !ctrl && !alt ? KeyAction{KeyAction::Kind::Text} : KeyAction{};
    }
    // AltGr sets no bit here: the key goes on as if pressed without it.
    const unsigned held = (shift ? pckeys::Shift : 0u) | (ctrl ? pckeys::Ctrl : 0u) |
                          (alt ? pckeys::Alt : 0u) |
                          ((modifiers & KMOD_NUM) ? pckeys::NumLock : 0u);
    return {KeyAction::Kind::PcKey, *key, held};
}

bool textMayNotFollow(pckeys::Key key) {
    // This relies on the order of Key's enumerators: moving one into or out of the range from Kp0
    // to KpPlus changes the answer.
    return key >= Key::Kp0 && key <= Key::KpPlus;
}

}  // namespace sdlhost
