/*
 * Turns a key press into the bytes the program reads, and finds keys by typed character or by
 * name. One constant table holds a row per key, and the lookups by key index it directly, which
 * works because a compile-time check ties the row order to the enum. codesOf asks deliveryOf for
 * the table's answer, then spells it out as one byte, as a 0 and a scan code, or as whatever
 * typedCodes makes of a character. The two reverse lookups walk the same table from the top.
 * Nothing here keeps state, so modifiers and Num Lock come in with each call.
 */
#include "platform/pc_keyboard.h"

#include <array>

#include "platform/cp437.h"
#include "platform/plain_forms.h"

namespace pckeys {
namespace {

using Kind = Delivery::Kind;

// The blank column: a default Delivery, so its kind is Nothing and codesOf gives an empty string
// for it.
constexpr Delivery no{};
// A fixed code that the layout can't change: Ctrl+C stays 3 whatever character the host passes
// along.
constexpr Delivery co(std::uint8_t code) {
    return {Kind::Code, code};
}
// Kept apart from a plain code by its kind, not its number: Ctrl+2 and Ctrl+C both carry 3, but
// the first is read as 0, 3 and the second as 3.
constexpr Delivery ex(std::uint8_t scanCode) {
    return {Kind::Extended, scanCode};
}
// The character stored is the US one. codesOf falls back on it when the host gives no layout
// character, and usKeyOf searches by it.
constexpr Delivery ch(char usCharacter) {
    return {Kind::Character, static_cast<std::uint8_t>(usCharacter)};
}

// One key: its name, then what it gives alone, with Shift, with Ctrl and with
// Alt. numLockSwaps: a keypad key whose plain and Shift columns Num Lock swaps.
struct Row {
    // Must equal the row's index in the table; the lookups by key never compare it, they trust the
    // position.
    Key key;
    // Matched exactly by keyNamed, so a name has to stay unique or the later row could not be
    // found by it.
    std::string_view name;
    Delivery plain, shift, ctrl, alt;
    bool numLockSwaps = false;
};

// clang-format off
constexpr std::array<Row, KeyCount> Rows = {{
    {Key::Esc,          "Esc",       co(27),  co(27),  co(27),  no},
    {Key::F1,           "F1",        ex(59),  ex(84),  ex(94),  ex(104)},
    {Key::F2,           "F2",        ex(60),  ex(85),  ex(95),  ex(105)},
    {Key::F3,           "F3",        ex(61),  ex(86),  ex(96),  ex(106)},
    {Key::F4,           "F4",        ex(62),  ex(87),  ex(97),  ex(107)},
    {Key::F5,           "F5",        ex(63),  ex(88),  ex(98),  ex(108)},
    {Key::F6,           "F6",        ex(64),  ex(89),  ex(99),  ex(109)},
    {Key::F7,           "F7",        ex(65),  ex(90),  ex(100), ex(110)},
    {Key::F8,           "F8",        ex(66),  ex(91),  ex(101), ex(111)},
    {Key::F9,           "F9",        ex(67),  ex(92),  ex(102), ex(112)},
    {Key::F10,          "F10",       ex(68),  ex(93),  ex(103), ex(113)},
    {Key::F11,          "F11",       ex(133), no,      no,      no},
    {Key::F12,          "F12",       ex(134), no,      no,      no},
    {Key::Backquote,    "`",         ch('`'), ch('~'), no,      no},
    {Key::Digit0,       "0",         ch('0'), ch(')'), no,      ex(129)},
    {Key::Digit1,       "1",         ch('1'), ch('!'), no,      ex(120)},
    {Key::Digit2,       "2",         ch('2'), ch('@'), ex(3),   ex(121)},
    {Key::Digit3,       "3",         ch('3'), ch('#'), no,      ex(122)},
    {Key::Digit4,       "4",         ch('4'), ch('$'), no,      ex(123)},
    {Key::Digit5,       "5",         ch('5'), ch('%'), no,      ex(124)},
    {Key::Digit6,       "6",         ch('6'), ch('^'), co(30),  ex(125)},
    {Key::Digit7,       "7",         ch('7'), ch('&'), no,      ex(126)},
    {Key::Digit8,       "8",         ch('8'), ch('*'), no,      ex(127)},
    {Key::Digit9,       "9",         ch('9'), ch('('), no,      ex(128)},
    {Key::Minus,        "-",         ch('-'), ch('_'), co(31),  ex(130)},
    {Key::Equal,        "=",         ch('='), ch('+'), no,      ex(131)},
    {Key::Backspace,    "Backspace", co(8),   co(8),   co(127), no},
    {Key::Tab,          "Tab",       co(9),   ex(15),  no,      no},
    {Key::BracketLeft,  "[",         ch('['), ch('{'), co(27),  no},
    {Key::BracketRight, "]",         ch(']'), ch('}'), co(29),  no},
    {Key::Backslash,    "\\",        ch('\\'), ch('|'), co(28), no},
    {Key::Semicolon,    ";",         ch(';'), ch(':'), no,      no},
    {Key::Quote,        "'",         ch('\''), ch('"'), no,     no},
    {Key::Enter,        "Enter",     co(13),  co(13),  co(10),  no},
    {Key::IntlBackslash, "Intl",     ch('\\'), ch('|'), no,     no},
    {Key::Comma,        ",",         ch(','), ch('<'), no,      no},
    {Key::Period,       ".",         ch('.'), ch('>'), no,      no},
    {Key::Slash,        "/",         ch('/'), ch('?'), no,      no},
    {Key::Space,        "Space",     co(32),  co(32),  co(32),  co(32)},
    {Key::A,            "A",         ch('a'), ch('A'), co(1),   ex(30)},
    {Key::B,            "B",         ch('b'), ch('B'), co(2),   ex(48)},
    {Key::C,            "C",         ch('c'), ch('C'), co(3),   ex(46)},
    {Key::D,            "D",         ch('d'), ch('D'), co(4),   ex(32)},
    {Key::E,            "E",         ch('e'), ch('E'), co(5),   ex(18)},
    {Key::F,            "F",         ch('f'), ch('F'), co(6),   ex(33)},
    {Key::G,            "G",         ch('g'), ch('G'), co(7),   ex(34)},
    {Key::H,            "H",         ch('h'), ch('H'), co(8),   ex(35)},
    {Key::I,            "I",         ch('i'), ch('I'), co(9),   ex(23)},
    {Key::J,            "J",         ch('j'), ch('J'), co(10),  ex(36)},
    {Key::K,            "K",         ch('k'), ch('K'), co(11),  ex(37)},
    {Key::L,            "L",         ch('l'), ch('L'), co(12),  ex(38)},
    {Key::M,            "M",         ch('m'), ch('M'), co(13),  ex(50)},
    {Key::N,            "N",         ch('n'), ch('N'), co(14),  ex(49)},
    {Key::O,            "O",         ch('o'), ch('O'), co(15),  ex(24)},
    {Key::P,            "P",         ch('p'), ch('P'), co(16),  ex(25)},
    {Key::Q,            "Q",         ch('q'), ch('Q'), co(17),  ex(16)},
    {Key::R,            "R",         ch('r'), ch('R'), co(18),  ex(19)},
    {Key::S,            "S",         ch('s'), ch('S'), co(19),  ex(31)},
    {Key::T,            "T",         ch('t'), ch('T'), co(20),  ex(20)},
    {Key::U,            "U",         ch('u'), ch('U'), co(21),  ex(22)},
    {Key::V,            "V",         ch('v'), ch('V'), co(22),  ex(47)},
    {Key::W,            "W",         ch('w'), ch('W'), co(23),  ex(17)},
    {Key::X,            "X",         ch('x'), ch('X'), co(24),  ex(45)},
    {Key::Y,            "Y",         ch('y'), ch('Y'), co(25),  ex(21)},
    {Key::Z,            "Z",         ch('z'), ch('Z'), co(26),  ex(44)},
    {Key::Ins,          "Ins",       ex(82),  ex(82),  no,      no},
    {Key::Del,          "Del",       ex(83),  ex(83),  no,      no},
    {Key::Home,         "Home",      ex(71),  ex(71),  ex(119), no},
    {Key::End,          "End",       ex(79),  ex(79),  ex(117), no},
    {Key::PgUp,         "PgUp",      ex(73),  ex(73),  ex(132), no},
    {Key::PgDn,         "PgDn",      ex(81),  ex(81),  ex(118), no},
    {Key::Up,           "Up",        ex(72),  ex(72),  no,      no},
    {Key::Down,         "Down",      ex(80),  ex(80),  no,      no},
    {Key::Left,         "Left",      ex(75),  ex(75),  ex(115), no},
    {Key::Right,        "Right",     ex(77),  ex(77),  ex(116), no},
    {Key::Kp0,          "Kp0",       ex(82),  ch('0'), no,      no, true},
    {Key::Kp1,          "Kp1",       ex(79),  ch('1'), ex(117), no, true},
    {Key::Kp2,          "Kp2",       ex(80),  ch('2'), no,      no, true},
    {Key::Kp3,          "Kp3",       ex(81),  ch('3'), ex(118), no, true},
    {Key::Kp4,          "Kp4",       ex(75),  ch('4'), ex(115), no, true},
    {Key::Kp5,          "Kp5",       no,      ch('5'), no,      no, true},
    {Key::Kp6,          "Kp6",       ex(77),  ch('6'), ex(116), no, true},
    {Key::Kp7,          "Kp7",       ex(71),  ch('7'), ex(119), no, true},
    {Key::Kp8,          "Kp8",       ex(72),  ch('8'), no,      no, true},
    {Key::Kp9,          "Kp9",       ex(73),  ch('9'), ex(132), no, true},
    {Key::KpPeriod,     "Kp.",       ex(83),  ch('.'), no,      no, true},
    {Key::KpDivide,     "Kp/",       ch('/'), ch('/'), no,      no},
    {Key::KpMultiply,   "Kp*",       ch('*'), ch('*'), no,      no},
    {Key::KpMinus,      "Kp-",       ch('-'), ch('-'), no,      no},
    {Key::KpPlus,       "Kp+",       ch('+'), ch('+'), no,      no},
    {Key::KpEnter,      "KpEnter",   co(13),  co(13),  co(10),  no},
}};
// clang-format on

constexpr bool rowsInKeyOrder() {
    // A row left out shifts the ones after it, and the slot left over at the end is zero-filled,
    // which reads as Esc; either way a key differs from its index and the build stops. The codes
    // and names in a row are not checked.
    for (int i = 0; i < KeyCount; ++i) {
        if (static_cast<int>(Rows[i].key) != i) return false;
    }
    return true;
}
static_assert(rowsInKeyOrder(), "one row per key, in the order of Key");

}  // namespace

// Picks one column of the key's row. The key must be a real enumerator, as it indexes the table
// unchecked.
Delivery deliveryOf(Key key, unsigned modifiers) {
    const Row& row = Rows[static_cast<int>(key)];
    // An empty Alt column is the final answer, with no falling back to the others: Alt+Tab gives
    // nothing, not 9.
    if (modifiers & Alt) return row.alt;
    if (modifiers & Ctrl) return row.ctrl;
    // An exclusive or, so Shift undoes Num Lock on the keypad. Kp8 with Num Lock alone gives '8';
    // with Shift as well the two cancel and it gives scan code 72, cursor up. Ctrl has returned by
    // now, so Num Lock never alters a Ctrl column.
    const bool shifted = ((modifiers & Shift) != 0) != (row.numLockSwaps && (modifiers & NumLock));
    return shifted ? row.shift : row.plain;
}

// The result may be longer than one byte: € becomes the three codes of EUR.
std::string typedCodes(char32_t codePoint) {
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) return {};
    // Asked before the code page, so that a no-break space comes out as 32 and not as its own
    // CP437 code, 255.
    if (const std::optional<std::string_view> plain = cp437::plainForm(codePoint))
        return std::string(*plain);
    const int code = cp437::fromUnicode(codePoint);
    if (code == cp437::NoCode) return {};
    // Codes from 128 up turn negative where char is signed (é is 130), so a reader should go
    // through unsigned char before comparing numbers.
    return std::string(1, static_cast<char>(code));
}

// The layout's character counts only where the table says Character. Shift+2 gives '@' with none
// passed, or '"' if the layout reports that.
std::string codesOf(Key key, unsigned modifiers, char32_t layoutCharacter) {
    const Delivery d = deliveryOf(key, modifiers);
    switch (d.kind) {
        case Delivery::Kind::Nothing:
            return {};
        case Delivery::Kind::Code:
            return std::string(1, static_cast<char>(d.code));
        case Delivery::Kind::Extended:
            // The first byte is a real NUL inside the string: use its size, since C string
            // functions would see it as empty.
            return std::string{'\0', static_cast<char>(d.code)};
        case Delivery::Kind::Character:
            // A layoutCharacter of 0 means the host has none to offer.
            return typedCodes(layoutCharacter ? layoutCharacter : d.code);
    }
    return {};
}

std::optional<UsKey> usKeyOf(char character) {
    // Space is a fixed code in the table, not a Character, so the search below would miss it.
    if (character == ' ') return UsKey{Key::Space, false};
    const auto types = [character](const Delivery& d) {
        return d.kind == Kind::Character && d.code == static_cast<std::uint8_t>(character);
    };
    // The keypad test relies on the keypad keys being last in the enum; a key added after them
    // would be skipped too.
    for (const Row& row : Rows) {
        // The keypad's characters and the 102nd key's are also on the main block's keys.
        if (row.key >= Key::Kp0 || row.key == Key::IntlBackslash) continue;
        if (types(row.plain)) return UsKey{row.key, false};
        // '!' is found here, in the row of Digit1, and comes back as that key with Shift.
        if (types(row.shift)) return UsKey{row.key, true};
    }
    return std::nullopt;
}

// The view points at a string literal, so it stays valid for the program's whole run.
std::string_view nameOf(Key key) {
    return Rows[static_cast<int>(key)].name;
}

// Upper and lower case differ here: "Esc" is found, "esc" gives no value.
std::optional<Key> keyNamed(std::string_view name) {
    for (const Row& row : Rows) {
        if (row.name == name) return row.key;
    }
    return std::nullopt;
}

}  // namespace pckeys
