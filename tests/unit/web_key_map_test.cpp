// The browser's key events as the PC's keys: the page's whole translation,
// and which keys stay the browser's (those the PC gives nothing for, and the
// browser's own shortcuts).
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "hosts/web/key_map.h"

namespace {

using pckeys::Key;
using web::KeyPress;

// The browser's modifier flags, used only as input to web::keyPressOf. They are a separate set
// from the PC's flags below, and since both are plain unsigned values the compiler won't notice
// one used in place of the other. AltGr and Meta get no PC counterpart here: the AltGr rows expect
// no modifier at all, and the Meta row expects the key to stay the browser's.
constexpr unsigned kNone = 0, kShift = web::kShift, kCtrl = web::kCtrl, kAlt = web::kAlt,
                   kAltGr = web::kAltGraph, kMeta = web::kMeta;
// The PC's modifier flags, used only in expected results. NumLock has no browser flag in this
// table; it is inferred from the key and its place together. Numpad2 giving "2" means NumLock is
// on, while Numpad2 giving "ArrowDown" means it is off and the key is a plain Down.
constexpr unsigned pcShift = pckeys::kShift, pcCtrl = pckeys::kCtrl, pcAlt = pckeys::kAlt,
                   pcNumLock = pckeys::kNumLock;

// An expected press that has a place on the PC's keyboard. The character stays 0 for keys whose
// rows expect none, such as arrows, function keys, Enter and Tab. Ctrl and Alt with a letter still
// carry the letter, so those rows must pass it.
std::optional<KeyPress> pc(Key key, unsigned modifiers = 0, char32_t character = 0) {
    return KeyPress{true, key, modifiers, character};
}
// An expected press known only by its character, as when the browser gives an empty code. The
// false says there is no key, so Key::Esc merely fills the field. The modifiers are 0 even if
// Shift was held, since the character already shows its effect.
std::optional<KeyPress> characterOnly(char32_t character) {
    return KeyPress{false, Key::Esc, 0, character};
}
// The expected result for a key the page must leave alone: no press at all, which differs from a
// press without a character.
const std::optional<KeyPress> kBrowsers = std::nullopt;

// One row: what the browser reports, then the press it must become. The name doubles as the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct BrowserKey {
    const char* name;
    // What the layout makes of the key: UTF-8 text or a name such as "ArrowUp".
    const char* key;   // KeyboardEvent.key
    // The key's physical place, whatever the layout: on a QWERTZ keyboard the key that types "z"
    // reports "KeyY". It may be empty.
    const char* code;  // KeyboardEvent.code
    // Browser flags, not the PC's.
    unsigned modifiers;
    std::optional<KeyPress> expected;
};
// GoogleTest finds this by the argument's namespace, so it must stay in the same one as
// BrowserKey. Failures then show the row's name instead of its raw bytes.
void PrintTo(const BrowserKey& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state; it only ties the row type to the suite's name.
class WebKeys : public testing::TestWithParam<BrowserKey> {};

TEST_P(WebKeys, BecomeThePcsKeys) {
    const BrowserKey& c = GetParam();
    const std::optional<KeyPress> got = web::keyPressOf(c.key, c.code, c.modifiers);
    // Compares the optionals whole, so a key wrongly taken from the browser fails just like a
    // wrong translation.
    EXPECT_EQ(got, c.expected) << c.name;
    // The page queues it packed, with its character beside it.
    if (got) {
        // The round trip starts from the actual result, not the expected one, so it is checked
        // even when the comparison above has failed. The character is passed separately because
        // the packed number doesn't bring it back.
        EXPECT_EQ(web::unpackKeyPress(web::packKeyPress(got), got->character), *got) << c.name;
    }
}

// Without Ctrl or Alt, the place picks the key and the layout supplies the character: "à" at
// "Quote" is Key::Quote with U'à'. With Ctrl, a Latin letter picks the key itself, so "z" at
// "KeyY" is Key::Z, while "ы" at "KeyS" falls back to Key::S. Ctrl and Alt together count as AltGr
// when they type a character: "[" then has no modifiers, though Ctrl alone with "[" keeps pcCtrl.
const BrowserKey kBrowserKeys[] = {
    // Characters, as the layout types them: an Italian keyboard's letters.
    {"Letter", "a", "KeyA", kNone, pc(Key::A, 0, U'a')},
    {"ShiftedLetter", "A", "KeyA", kShift, pc(Key::A, pcShift, U'A')},
    {"Digit", "7", "Digit7", kNone, pc(Key::Digit7, 0, U'7')},
    {"Space", " ", "Space", kNone, pc(Key::Space, 0, U' ')},
    {"AGrave", "à", "Quote", kNone, pc(Key::Quote, 0, U'à')},
    {"EGrave", "è", "BracketLeft", kNone, pc(Key::BracketLeft, 0, U'è')},
    {"EAcute", "é", "BracketLeft", kShift, pc(Key::BracketLeft, pcShift, U'é')},
    {"IGrave", "ì", "Equal", kNone, pc(Key::Equal, 0, U'ì')},
    {"OGrave", "ò", "Semicolon", kNone, pc(Key::Semicolon, 0, U'ò')},
    {"UGrave", "ù", "Backslash", kNone, pc(Key::Backslash, 0, U'ù')},
    {"Degree", "°", "Quote", kShift, pc(Key::Quote, pcShift, U'°')},
    {"CCedilla", "ç", "Semicolon", kShift, pc(Key::Semicolon, pcShift, U'ç')},
    {"Pound", "£", "Digit3", kShift, pc(Key::Digit3, pcShift, U'£')},
    {"LessThan", "<", "IntlBackslash", kNone, pc(Key::IntlBackslash, 0, U'<')},
    {"AltGrAt", "@", "Semicolon", kAltGr, pc(Key::Semicolon, 0, U'@')},
    {"AltGrAsCtrlAlt", "[", "BracketLeft", kCtrl | kAlt, pc(Key::BracketLeft, 0, U'[')},
    {"EuroAsItsPlainForm", "€", "KeyE", kAltGr, pc(Key::E, 0, U'€')},
    {"EmojiHasNoForm", "😀", "", kNone, kBrowsers},
    {"PhoneKeyboardHasNoPlace", "È", "", kShift, characterOnly(U'È')},
    // The grey keys and the function keys.
    {"Up", "ArrowUp", "ArrowUp", kNone, pc(Key::Up)},
    {"Down", "ArrowDown", "ArrowDown", kNone, pc(Key::Down)},
    {"Left", "ArrowLeft", "ArrowLeft", kNone, pc(Key::Left)},
    {"Right", "ArrowRight", "ArrowRight", kNone, pc(Key::Right)},
    {"ShiftUp", "ArrowUp", "ArrowUp", kShift, pc(Key::Up, pcShift)},
    {"CtrlLeft", "ArrowLeft", "ArrowLeft", kCtrl, pc(Key::Left, pcCtrl)},
    {"CtrlRight", "ArrowRight", "ArrowRight", kCtrl, pc(Key::Right, pcCtrl)},
    {"CtrlUpIsNoPcKey", "ArrowUp", "ArrowUp", kCtrl, kBrowsers},
    {"AltHomeIsNoPcKey", "Home", "Home", kAlt, kBrowsers},
    {"Home", "Home", "Home", kNone, pc(Key::Home)},
    {"End", "End", "End", kNone, pc(Key::End)},
    {"CtrlHome", "Home", "Home", kCtrl, pc(Key::Home, pcCtrl)},
    {"CtrlEnd", "End", "End", kCtrl, pc(Key::End, pcCtrl)},
    {"PgUp", "PageUp", "PageUp", kNone, pc(Key::PgUp)},
    {"PgDn", "PageDown", "PageDown", kNone, pc(Key::PgDn)},
    {"CtrlPgUp", "PageUp", "PageUp", kCtrl, pc(Key::PgUp, pcCtrl)},
    {"CtrlPgDn", "PageDown", "PageDown", kCtrl, pc(Key::PgDn, pcCtrl)},
    {"Ins", "Insert", "Insert", kNone, pc(Key::Ins)},
    {"Del", "Delete", "Delete", kNone, pc(Key::Del)},
    {"NumpadArrowWithoutNumLock", "ArrowDown", "Numpad2", kNone, pc(Key::Down)},
    {"NumpadDigitWithNumLock", "2", "Numpad2", kNone, pc(Key::Kp2, pcNumLock, U'2')},
    {"CtrlNumpadWithNumLock", "4", "Numpad4", kCtrl, kBrowsers},
    {"F1", "F1", "F1", kNone, pc(Key::F1)},
    {"F10", "F10", "F10", kNone, pc(Key::F10)},
    {"F11", "F11", "F11", kNone, pc(Key::F11)},
    {"F12", "F12", "F12", kNone, pc(Key::F12)},
    {"CtrlF2", "F2", "F2", kCtrl, pc(Key::F2, pcCtrl)},
    {"ShiftF1", "F1", "F1", kShift, pc(Key::F1, pcShift)},
    {"AltF10", "F10", "F10", kAlt, pc(Key::F10, pcAlt)},
    {"ShiftF11IsNoPcKey", "F11", "F11", kShift, kBrowsers},
    // Enter, Escape, Backspace and Tab.
    {"Enter", "Enter", "Enter", kNone, pc(Key::Enter)},
    {"NumpadEnter", "Enter", "NumpadEnter", kNone, pc(Key::KpEnter)},
    {"CtrlEnter", "Enter", "Enter", kCtrl, pc(Key::Enter, pcCtrl)},
    {"AltEnterIsNoPcKey", "Enter", "Enter", kAlt, kBrowsers},
    {"Escape", "Escape", "Escape", kNone, pc(Key::Esc)},
    {"Backspace", "Backspace", "Backspace", kNone, pc(Key::Backspace)},
    {"CtrlBackspace", "Backspace", "Backspace", kCtrl, pc(Key::Backspace, pcCtrl)},
    {"Tab", "Tab", "Tab", kNone, pc(Key::Tab)},
    {"ShiftTab", "Tab", "Tab", kShift, pc(Key::Tab, pcShift)},
    {"CtrlTabIsNoPcKey", "Tab", "Tab", kCtrl, kBrowsers},
    // Ctrl with a letter (the editor's Ctrl+C, Ctrl+S, Ctrl+E), by the
    // layout's letter, or by its place where the layout's key gives none.
    {"CtrlA", "a", "KeyA", kCtrl, pc(Key::A, pcCtrl, U'a')},
    {"CtrlC", "c", "KeyC", kCtrl, pc(Key::C, pcCtrl, U'c')},
    {"CtrlE", "e", "KeyE", kCtrl, pc(Key::E, pcCtrl, U'e')},
    {"CtrlS", "s", "KeyS", kCtrl, pc(Key::S, pcCtrl, U's')},
    {"CtrlZ", "z", "KeyZ", kCtrl, pc(Key::Z, pcCtrl, U'z')},
    {"CtrlZOnQwertz", "z", "KeyY", kCtrl, pc(Key::Z, pcCtrl, U'z')},
    {"CtrlLetterByPosition", "ы", "KeyS", kCtrl, pc(Key::S, pcCtrl, U'ы')},
    {"CtrlSpace", " ", "Space", kCtrl, pc(Key::Space, pcCtrl, U' ')},
    {"CtrlBracket", "[", "BracketLeft", kCtrl, pc(Key::BracketLeft, pcCtrl, U'[')},
    // The browser's own shortcuts stay its own.
    {"CtrlShiftLetterStaysTheBrowsers", "I", "KeyI", kCtrl | kShift, kBrowsers},
    {"CtrlDigitStaysTheBrowsers", "1", "Digit1", kCtrl, kBrowsers},
    {"CtrlTwoStaysTheBrowsers", "2", "Digit2", kCtrl, kBrowsers},
    {"CtrlMinusStaysTheBrowsers", "-", "Minus", kCtrl, kBrowsers},
    {"CtrlPlusStaysTheBrowsers", "+", "BracketRight", kCtrl | kShift, kBrowsers},
    // Alt with a letter or digit.
    {"AltQ", "q", "KeyQ", kAlt, pc(Key::Q, pcAlt, U'q')},
    {"AltA", "a", "KeyA", kAlt, pc(Key::A, pcAlt, U'a')},
    {"AltM", "m", "KeyM", kAlt, pc(Key::M, pcAlt, U'm')},
    {"Alt1", "1", "Digit1", kAlt, pc(Key::Digit1, pcAlt, U'1')},
    {"Alt0", "0", "Digit0", kAlt, pc(Key::Digit0, pcAlt, U'0')},
    {"AltOnAMacTypesNoLetter", "å", "KeyA", kAlt, pc(Key::A, pcAlt, U'å')},
    {"AltCommaIsNoPcKey", ",", "Comma", kAlt, kBrowsers},
    // Keys the PC has no code for.
    {"Shift", "Shift", "ShiftLeft", kShift, kBrowsers},
    {"Control", "Control", "ControlLeft", kCtrl, kBrowsers},
    {"DeadKey", "Dead", "BracketLeft", kNone, kBrowsers},
    {"CapsLock", "CapsLock", "CapsLock", kNone, kBrowsers},
    {"Unidentified", "Unidentified", "", kNone, kBrowsers},
    {"Meta", "r", "KeyR", kMeta, kBrowsers},
    {"Empty", "", "", kNone, kBrowsers},
    {"MalformedUtf8", "\xC3", "KeyA", kNone, kBrowsers},
};
// Each row becomes a test of its own, such as Table/WebKeys.BecomeThePcsKeys/CtrlZ, which can be
// run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Table, WebKeys, testing::ValuesIn(kBrowserKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the packed numbers themselves, which the round trip in the table can't: it skips keys
// left to the browser.
TEST(WebKeyPacking, TheBrowsersKeysPackAsMinusOne) {
    EXPECT_EQ(web::packKeyPress(std::nullopt), -1);
    // The packed form is one fixed value whatever the character, so the character must travel
    // beside it.
    EXPECT_EQ(web::packKeyPress(characterOnly(U'È')), web::kCharacterOnly);
    // With all four modifiers set, the packed number must still not be negative, or it could be
    // mistaken for the -1 above.
    EXPECT_GE(web::packKeyPress(pc(Key::KpEnter, pcCtrl | pcShift | pcAlt | pcNumLock)), 0);
}

}  // namespace
