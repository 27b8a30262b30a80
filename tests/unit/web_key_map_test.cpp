#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "hosts/web/key_map.h"
#include "platform/keyboard.h"

namespace {

using web::DosKey;

constexpr unsigned kNone = 0, kShift = web::kShift, kCtrl = web::kCtrl, kAlt = web::kAlt,
                   kAltGr = web::kAltGraph, kMeta = web::kMeta;

std::optional<DosKey> ext(std::uint8_t scanCode) {
    return DosKey{true, scanCode};
}
std::optional<DosKey> code(std::uint8_t c) {
    return DosKey{false, c};
}
const std::optional<DosKey> kNothing = std::nullopt;

struct BrowserKey {
    const char* name;
    const char* key;   // KeyboardEvent.key
    const char* code;  // KeyboardEvent.code
    unsigned modifiers;
    std::optional<DosKey> expected;
};
void PrintTo(const BrowserKey& c, std::ostream* os) {
    *os << c.name;
}

class WebKeys : public testing::TestWithParam<BrowserKey> {};

TEST_P(WebKeys, BecomeTheBiosKeyCodes) {
    const BrowserKey& c = GetParam();
    EXPECT_EQ(web::dosKeyOf(c.key, c.code, c.modifiers), c.expected) << c.name;
}

const BrowserKey kBrowserKeys[] = {
    // Characters, as the layout types them: an Italian keyboard's letters in CP437.
    {"Letter", "a", "KeyA", kNone, code('a')},
    {"ShiftedLetter", "A", "KeyA", kShift, code('A')},
    {"Digit", "7", "Digit7", kNone, code('7')},
    {"Space", " ", "Space", kNone, code(' ')},
    {"AGrave", "à", "Quote", kNone, code(133)},
    {"EGrave", "è", "BracketLeft", kNone, code(138)},
    {"EAcute", "é", "BracketLeft", kShift, code(130)},
    {"IGrave", "ì", "Equal", kNone, code(141)},
    {"OGrave", "ò", "Semicolon", kNone, code(149)},
    {"UGrave", "ù", "Backslash", kNone, code(151)},
    {"Degree", "°", "Quote", kShift, code(248)},
    {"CCedilla", "ç", "Semicolon", kShift, code(135)},
    {"Pound", "£", "Digit3", kShift, code(156)},
    {"AltGrAt", "@", "Semicolon", kAltGr, code('@')},
    {"AltGrAsCtrlAlt", "[", "BracketLeft", kCtrl | kAlt, code('[')},
    {"EuroHasNoCode", "€", "KeyE", kAltGr, kNothing},
    // The grey keys and the function keys, with their Shift, Ctrl and Alt forms.
    {"Up", "ArrowUp", "ArrowUp", kNone, ext(scan::Up)},
    {"Down", "ArrowDown", "ArrowDown", kNone, ext(scan::Down)},
    {"Left", "ArrowLeft", "ArrowLeft", kNone, ext(scan::Left)},
    {"Right", "ArrowRight", "ArrowRight", kNone, ext(scan::Right)},
    {"ShiftUpIsUp", "ArrowUp", "ArrowUp", kShift, ext(scan::Up)},
    {"CtrlLeft", "ArrowLeft", "ArrowLeft", kCtrl, ext(scan::CtrlLeft)},
    {"CtrlRight", "ArrowRight", "ArrowRight", kCtrl, ext(scan::CtrlRight)},
    {"Home", "Home", "Home", kNone, ext(scan::Home)},
    {"End", "End", "End", kNone, ext(scan::End)},
    {"CtrlHome", "Home", "Home", kCtrl, ext(scan::CtrlHome)},
    {"CtrlEnd", "End", "End", kCtrl, ext(scan::CtrlEnd)},
    {"PgUp", "PageUp", "PageUp", kNone, ext(scan::PgUp)},
    {"PgDn", "PageDown", "PageDown", kNone, ext(scan::PgDn)},
    {"CtrlPgUp", "PageUp", "PageUp", kCtrl, ext(scan::CtrlPgUp)},
    {"CtrlPgDn", "PageDown", "PageDown", kCtrl, ext(scan::CtrlPgDn)},
    {"Ins", "Insert", "Insert", kNone, ext(scan::Ins)},
    {"Del", "Delete", "Delete", kNone, ext(scan::Del)},
    {"NumpadArrowWithoutNumLock", "ArrowDown", "Numpad2", kNone, ext(scan::Down)},
    {"F1", "F1", "F1", kNone, ext(scan::F1)},
    {"F2", "F2", "F2", kNone, ext(scan::F2)},
    {"F10", "F10", "F10", kNone, ext(scan::F10)},
    {"F11", "F11", "F11", kNone, ext(scan::F11)},
    {"F12", "F12", "F12", kNone, ext(scan::F12)},
    {"CtrlF2", "F2", "F2", kCtrl, ext(scan::CtrlF2)},
    {"ShiftF1", "F1", "F1", kShift, ext(84)},
    {"AltF10", "F10", "F10", kAlt, ext(113)},
    // Enter, Escape, Backspace and Tab.
    {"Enter", "Enter", "Enter", kNone, code(key::Enter)},
    {"NumpadEnter", "Enter", "NumpadEnter", kNone, code(key::Enter)},
    {"CtrlEnter", "Enter", "Enter", kCtrl, code(10)},
    {"Escape", "Escape", "Escape", kNone, code(key::Esc)},
    {"Backspace", "Backspace", "Backspace", kNone, code(key::Backspace)},
    {"CtrlBackspace", "Backspace", "Backspace", kCtrl, code(127)},
    {"Tab", "Tab", "Tab", kNone, code(key::Tab)},
    {"ShiftTab", "Tab", "Tab", kShift, ext(scan::ShiftTab)},
    // Ctrl with a letter: codes 1-26 (the editor's Ctrl+C, Ctrl+S, Ctrl+E),
    // also where the layout's key gives another character.
    {"CtrlA", "a", "KeyA", kCtrl, code(1)},
    {"CtrlC", "c", "KeyC", kCtrl, code(3)},
    {"CtrlE", "e", "KeyE", kCtrl, code(5)},
    {"CtrlS", "s", "KeyS", kCtrl, code(19)},
    {"CtrlZ", "z", "KeyZ", kCtrl, code(26)},
    {"CtrlLetterByPosition", "ы", "KeyS", kCtrl, code(19)},
    {"CtrlShiftLetterStaysTheBrowsers", "I", "KeyI", kCtrl | kShift, kNothing},
    {"CtrlDigitStaysTheBrowsers", "1", "Digit1", kCtrl, kNothing},
    // Alt with a letter or digit: the scan code of its key.
    {"AltQ", "q", "KeyQ", kAlt, ext(16)},
    {"AltA", "a", "KeyA", kAlt, ext(30)},
    {"AltM", "m", "KeyM", kAlt, ext(50)},
    {"Alt1", "1", "Digit1", kAlt, ext(120)},
    {"Alt0", "0", "Digit0", kAlt, ext(129)},
    // Keys the PC has no code for.
    {"Shift", "Shift", "ShiftLeft", kShift, kNothing},
    {"Control", "Control", "ControlLeft", kCtrl, kNothing},
    {"DeadKey", "Dead", "BracketLeft", kNone, kNothing},
    {"CapsLock", "CapsLock", "CapsLock", kNone, kNothing},
    {"Unidentified", "Unidentified", "", kNone, kNothing},
    {"Meta", "r", "KeyR", kMeta, kNothing},
    {"Empty", "", "", kNone, kNothing},
    {"MalformedUtf8", "\xC3", "KeyA", kNone, kNothing},
};
INSTANTIATE_TEST_SUITE_P(Table, WebKeys, testing::ValuesIn(kBrowserKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WebKeyPacking, ExtendedKeysCarryTheirFlag) {
    EXPECT_EQ(web::packDosKey(DosKey{true, scan::F2}), 0x100 | scan::F2);
    EXPECT_EQ(web::packDosKey(DosKey{false, 138}), 138);
    EXPECT_EQ(web::packDosKey(std::nullopt), -1);
}

}  // namespace
