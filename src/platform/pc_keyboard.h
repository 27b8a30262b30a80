// The PC's keyboard as its BIOS reads it: each key, with Shift, Ctrl or Alt
// held, gives the codes the BIOS puts in its buffer (an ordinary code, or an
// extended key: 0, then a scan code), a character of the keyboard's layout, or
// nothing at all. A host only says which key went down with which modifiers
// (host_input.h); this one table decides what the program reads, the same in
// every host.
//
// The rules of the BIOS: Alt goes before Ctrl, Ctrl before Shift (Ctrl+Shift+C
// is Ctrl+C). On the keypad Num Lock swaps the plain and the Shift column. The
// grey cursor keys give their keypad twins' codes whatever Shift and Num Lock
// say. What the 84-key keyboard's BIOS had no code for gives nothing (Ctrl+Up,
// Alt+Home, Alt+Enter); of the enhanced keyboard's codes only F11 and F12
// alone are kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pckeys {

// The keys by their place on the keyboard, named as on a US one; a letter's
// key is the one that carries that letter (the layout's).
enum class Key : std::uint8_t {
    // clang-format off
    Esc, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Backquote, Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Minus, Equal, Backspace, Tab, BracketLeft, BracketRight, Backslash, Semicolon, Quote, Enter,
    IntlBackslash,  // the 102nd key, between the left Shift and Z (< > on an Italian keyboard)
    Comma, Period, Slash, Space,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Ins, Del, Home, End, PgUp, PgDn, Up, Down, Left, Right,  // the grey cursor keys
    Kp0, Kp1, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9, KpPeriod,
    KpDivide, KpMultiply, KpMinus, KpPlus, KpEnter,
    // clang-format on
};
inline constexpr int KeyCount = static_cast<int>(Key::KpEnter) + 1;

constexpr Key letterKey(char upperOrLower) {  // 'a'-'z' or 'A'-'Z'
    const char c = upperOrLower >= 'a' ? static_cast<char>(upperOrLower - 'a' + 'A') : upperOrLower;
    return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
}
constexpr Key digitKey(int digit) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
}
constexpr Key keypadDigitKey(int digit) {
    return static_cast<Key>(static_cast<int>(Key::Kp0) + digit);
}
constexpr Key functionKey(int number) {  // 1-12
    return static_cast<Key>(static_cast<int>(Key::F1) + number - 1);
}

// The modifiers held (AltGr is no modifier of the PC's: it is the layout's,
// and its characters come as text).
enum Modifier : unsigned {
    Shift = 1,
    Ctrl = 2,
    Alt = 4,
    NumLock = 8,  // the lock's state, not a key held
};

// What the BIOS makes of a key.
struct Delivery {
    enum class Kind : std::uint8_t {
        Nothing,
        Code,       // code: an ordinary key's code
        Extended,   // code: the scan code (read as 0, then code)
        Character,  // the layout's character for the key; code: a US keyboard's
    };
    Kind kind = Kind::Nothing;
    std::uint8_t code = 0;
    bool operator==(const Delivery&) const = default;
};
Delivery deliveryOf(Key key, unsigned modifiers);

// The codes a typed character becomes: its CP437 code; for one that code page
// 437 lacks its usual plain form (È as E', ’ as ', … as ...); nothing for a
// control character or a character with neither.
std::string typedCodes(char32_t codePoint);

// The codes the program reads for a key with modifiers, as the BIOS buffer
// gives them (an extended key as 0, then its scan code): for a key that types
// a character, the layout's (layoutCharacter) or else a US keyboard's.
std::string codesOf(Key key, unsigned modifiers, char32_t layoutCharacter = 0);

// The key of a US keyboard's main block that types an ASCII character (0x20
// to 0x7E), and whether with Shift: for a terminal, which sends what a key
// typed and not the key (Alt+1 as Esc and "1", Ctrl+- as "-" and Ctrl).
struct UsKey {
    Key key;
    bool shifted;
};
std::optional<UsKey> usKeyOf(char character);

// A key's name: "Esc", "F1", "A", "1", "-", "Up", "PgDn", "Kp8", "Kp+" …
std::string_view nameOf(Key key);
std::optional<Key> keyNamed(std::string_view name);

}  // namespace pckeys
