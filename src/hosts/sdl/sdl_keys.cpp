#include "hosts/sdl/sdl_keys.h"

#include <array>
#include <optional>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace sdlhost {
namespace {

using Kind = KeyAction::Kind;

constexpr KeyAction none() {
    return {};
}
constexpr KeyAction text() {
    return {Kind::Text, 0};
}
constexpr KeyAction ordinary(std::uint8_t code) {
    return {Kind::Ordinary, code};
}
constexpr KeyAction extended(std::uint8_t scanCode) {
    return {Kind::Extended, scanCode};
}

// A key of the cursor block: its scan code alone and with Ctrl (0: none; the
// BIOS has no Ctrl+Up, Ctrl+Ins... for a DOS program). Shift changes nothing;
// Alt with these keys gives nothing.
struct CursorKey {
    SDL_Keycode sym;
    SDL_Keycode keypadSym;  // the same key on the keypad, Num Lock off
    std::uint8_t plain;
    std::uint8_t ctrl;
};
constexpr std::array<CursorKey, 10> kCursorKeys = {{
    {SDLK_UP, SDLK_KP_8, scan::Up, 0},
    {SDLK_DOWN, SDLK_KP_2, scan::Down, 0},
    {SDLK_LEFT, SDLK_KP_4, scan::Left, scan::CtrlLeft},
    {SDLK_RIGHT, SDLK_KP_6, scan::Right, scan::CtrlRight},
    {SDLK_HOME, SDLK_KP_7, scan::Home, scan::CtrlHome},
    {SDLK_END, SDLK_KP_1, scan::End, scan::CtrlEnd},
    {SDLK_PAGEUP, SDLK_KP_9, scan::PgUp, scan::CtrlPgUp},
    {SDLK_PAGEDOWN, SDLK_KP_3, scan::PgDn, scan::CtrlPgDn},
    {SDLK_INSERT, SDLK_KP_0, scan::Ins, 0},
    {SDLK_DELETE, SDLK_KP_PERIOD, scan::Del, 0},
}};

// F1-F10 alone, with Shift, with Ctrl and with Alt: four runs of BIOS codes.
constexpr std::uint8_t kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;

// Alt+letter gives the scan code of the key's place on the keyboard.
constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A-M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N-Z
};
constexpr std::uint8_t kAlt1 = 120;  // Alt+1 … Alt+9, Alt+0: 120-129

std::optional<KeyAction> cursorKey(SDL_Keycode sym, bool ctrl, bool alt, bool numLock, bool shift) {
    for (const CursorKey& k : kCursorKeys) {
        const bool keypad = sym == k.keypadSym;
        if (sym != k.sym && !keypad) continue;
        // Num Lock makes the keypad type digits; Shift turns it back for a moment.
        if (keypad && numLock && !shift) return text();
        if (alt) return none();
        const std::uint8_t code = ctrl ? k.ctrl : k.plain;
        return code ? extended(code) : none();
    }
    return std::nullopt;
}

std::optional<KeyAction> functionKey(SDL_Keycode sym, bool shift, bool ctrl, bool alt) {
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        const auto n = static_cast<std::uint8_t>(sym - SDLK_F1);
        if (alt) return extended(kAltF1 + n);
        if (ctrl) return extended(kCtrlF1 + n);
        if (shift) return extended(kShiftF1 + n);
        return extended(scan::F1 + n);
    }
    if (sym == SDLK_F11 || sym == SDLK_F12) {
        if (shift || ctrl || alt) return none();
        return extended(sym == SDLK_F11 ? scan::F11 : scan::F12);
    }
    return std::nullopt;
}

}  // namespace

KeyAction keyAction(SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    // The right Alt is AltGr on most layouts: it types characters (@ # [ ] on
    // an Italian keyboard), so only the left one is the PC's Alt.
    const bool alt = (modifiers & KMOD_LALT) != 0;
    const bool altGr = (modifiers & (KMOD_RALT | KMOD_MODE)) != 0;
    const bool numLock = (modifiers & KMOD_NUM) != 0;

    if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (alt || altGr) && !ctrl)
        return {Kind::ToggleFullScreen, 0};
    if (const auto k = cursorKey(sym, ctrl, alt, numLock, shift)) return *k;
    if (const auto k = functionKey(sym, shift, ctrl, alt)) return *k;

    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return ordinary(ctrl ? 10 : key::Enter);  // Ctrl+Enter is a line feed
        case SDLK_ESCAPE:
            return ordinary(key::Esc);
        case SDLK_BACKSPACE:
            return ordinary(ctrl ? 127 : key::Backspace);
        case SDLK_TAB:
            if (ctrl || alt) return none();
            return shift ? extended(scan::ShiftTab) : ordinary(key::Tab);
        case SDLK_KP_5:
            return numLock && !shift && !alt ? text() : none();
        case SDLK_KP_DIVIDE:
        case SDLK_KP_MULTIPLY:
        case SDLK_KP_MINUS:
        case SDLK_KP_PLUS:
            return alt || ctrl ? none() : text();
        default:
            break;
    }

    if (ctrl && !alt && !altGr && sym >= SDLK_a && sym <= SDLK_z)
        return ordinary(static_cast<std::uint8_t>(sym - SDLK_a + 1));
    if (alt && !ctrl) {
        if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
            return extended(kLetterScanCodes[scancode - SDL_SCANCODE_A]);
        if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
            return extended(static_cast<std::uint8_t>(kAlt1 + (scancode - SDL_SCANCODE_1)));
        return none();
    }
    if (ctrl && !altGr) return none();
    // Any other key that stands for a character types it through text input.
    const bool printable =
        (sym & SDLK_SCANCODE_MASK) == 0 && sym >= SDLK_SPACE && sym != SDLK_DELETE;
    return printable ? text() : none();
}

std::string textCodes(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = cp437::decodeUtf8(utf8, i);
        if (cp == cp437::kMalformed || cp < 0x20 || cp == 0x7F) continue;
        const int code = cp437::fromUnicode(cp);
        if (code != cp437::kNoCode) out.push_back(static_cast<char>(code));
    }
    return out;
}

}  // namespace sdlhost
