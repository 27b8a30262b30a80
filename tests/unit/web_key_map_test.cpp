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

// The flags of the browser's side, as handed to keyPressOf. They and the pc-prefixed ones below
// are all plain unsigned, so the compiler accepts a mix-up: in the table's rows the input column
// takes these and the expected press takes the others.
constexpr unsigned None = 0, Shift = web::Shift, Ctrl = web::Ctrl, Alt = web::Alt,
                   AltGr = web::AltGraph, Meta = web::Meta;
// NumLock exists on this side alone: no row passes it in, and the translation has to infer it from
// the numeric pad's key and code.
constexpr unsigned pcShift = pckeys::Shift, pcCtrl = pckeys::Ctrl, pcAlt = pckeys::Alt,
                   pcNumLock = pckeys::NumLock;

// An expected press whose place on the PC keyboard is known. The character stays 0 for keys that
// type none, such as the arrows, Enter and F1, so a translation that gave them one would fail the
// comparison.
std::optional<KeyPress> pc(Key key, unsigned modifiers = 0, char32_t character = 0) {
    return KeyPress{true, key, modifiers, character};
}
// An expected press with a character but no place, as when the event's code is empty. The leading
// false says so; Key::Esc merely fills the key's field.
std::optional<KeyPress> characterOnly(char32_t character) {
    return KeyPress{false, Key::Esc, 0, character};
}
// An empty optional means that the page leaves the key to the browser. It equals only another
// empty optional, so a row expecting it fails as soon as any press comes back.
const std::optional<KeyPress> Browsers = std::nullopt;

// One row: what the browser reports and the press that must come of it. The name also ends up in
// the test's own name, so it has to be unique and made of letters, digits or underscores.
struct BrowserKey {
    const char* name;
    // The typed text in UTF-8, or a name such as ArrowUp for a key that types nothing.
    const char* key;   // KeyboardEvent.key
    // The key's physical place whatever the layout, empty when the device reports none.
    const char* code;  // KeyboardEvent.code
    unsigned modifiers;
    std::optional<KeyPress> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BrowserKey's namespace.
// Without it a failing row would be printed as the struct's raw bytes.
void PrintTo(const BrowserKey& c, std::ostream* os) {
    *os << c.name;
}

class WebKeys : public testing::TestWithParam<BrowserKey> {};

TEST_P(WebKeys, BecomeThePcsKeys) {
    const BrowserKey& c = GetParam();
    // Key and code can disagree, and the modifiers decide which one counts. With Ctrl the layout's
    // letter wins: "z" at KeyY gives Key::Z. A plain "à" at Quote keeps its place and gives
    // Key::Quote.
    const std::optional<KeyPress> got = web::keyPressOf(c.key, c.code, c.modifiers);
    EXPECT_EQ(got, c.expected) << c.name;
    // The page queues it packed, with its character beside it.
    if (got) {
        // The character is no part of the packed number, so it is passed separately and the round
        // trip must restore the whole press. The check above is needed because an empty optional
        // may not be dereferenced.
        EXPECT_EQ(web::unpackKeyPress(web::packKeyPress(got), got->character), *got) << c.name;
    }
}

// AltGr, or Ctrl and Alt together, is used up in typing the character: "[" with Ctrl | Alt expects
// no modifiers, while "[" with Ctrl alone keeps pcCtrl. At Numpad2 the key tells the lock's state:
// "2" expects Kp2 with pcNumLock, "ArrowDown" expects plain Down.
const BrowserKey BrowserKeys[] = {
    // Characters, as the layout types them: an Italian keyboard's letters.
    {"Letter", "a", "KeyA", None, pc(Key::A, 0, U'a')},
    {"ShiftedLetter", "A", "KeyA", Shift, pc(Key::A, pcShift, U'A')},
    {"Digit", "7", "Digit7", None, pc(Key::Digit7, 0, U'7')},
    {"Space", " ", "Space", None, pc(Key::Space, 0, U' ')},
    {"AGrave", "à", "Quote", None, pc(Key::Quote, 0, U'à')},
    {"EGrave", "è", "BracketLeft", None, pc(Key::BracketLeft, 0, U'è')},
    {"EAcute", "é", "BracketLeft", Shift, pc(Key::BracketLeft, pcShift, U'é')},
    {"IGrave", "ì", "Equal", None, pc(Key::Equal, 0, U'ì')},
    {"OGrave", "ò", "Semicolon", None, pc(Key::Semicolon, 0, U'ò')},
    {"UGrave", "ù", "Backslash", None, pc(Key::Backslash, 0, U'ù')},
    {"Degree", "°", "Quote", Shift, pc(Key::Quote, pcShift, U'°')},
    {"CCedilla", "ç", "Semicolon", Shift, pc(Key::Semicolon, pcShift, U'ç')},
    {"Pound", "£", "Digit3", Shift, pc(Key::Digit3, pcShift, U'£')},
    {"LessThan", "<", "IntlBackslash", None, pc(Key::IntlBackslash, 0, U'<')},
    {"AltGrAt", "@", "Semicolon", AltGr, pc(Key::Semicolon, 0, U'@')},
    {"AltGrAsCtrlAlt", "[", "BracketLeft", Ctrl | Alt, pc(Key::BracketLeft, 0, U'[')},
    {"EuroAsItsPlainForm", "€", "KeyE", AltGr, pc(Key::E, 0, U'€')},
    {"EmojiHasNoForm", "😀", "", None, Browsers},
    {"PhoneKeyboardHasNoPlace", "È", "", Shift, characterOnly(U'È')},
    // The grey keys and the function keys.
    {"Up", "ArrowUp", "ArrowUp", None, pc(Key::Up)},
    {"Down", "ArrowDown", "ArrowDown", None, pc(Key::Down)},
    {"Left", "ArrowLeft", "ArrowLeft", None, pc(Key::Left)},
    {"Right", "ArrowRight", "ArrowRight", None, pc(Key::Right)},
    {"ShiftUp", "ArrowUp", "ArrowUp", Shift, pc(Key::Up, pcShift)},
    {"CtrlLeft", "ArrowLeft", "ArrowLeft", Ctrl, pc(Key::Left, pcCtrl)},
    {"CtrlRight", "ArrowRight", "ArrowRight", Ctrl, pc(Key::Right, pcCtrl)},
    {"CtrlUpIsNoPcKey", "ArrowUp", "ArrowUp", Ctrl, Browsers},
    {"AltHomeIsNoPcKey", "Home", "Home", Alt, Browsers},
    {"Home", "Home", "Home", None, pc(Key::Home)},
    {"End", "End", "End", None, pc(Key::End)},
    {"CtrlHome", "Home", "Home", Ctrl, pc(Key::Home, pcCtrl)},
    {"CtrlEnd", "End", "End", Ctrl, pc(Key::End, pcCtrl)},
    {"PgUp", "PageUp", "PageUp", None, pc(Key::PgUp)},
    {"PgDn", "PageDown", "PageDown", None, pc(Key::PgDn)},
    {"CtrlPgUp", "PageUp", "PageUp", Ctrl, pc(Key::PgUp, pcCtrl)},
    {"CtrlPgDn", "PageDown", "PageDown", Ctrl, pc(Key::PgDn, pcCtrl)},
    {"Ins", "Insert", "Insert", None, pc(Key::Ins)},
    {"Del", "Delete", "Delete", None, pc(Key::Del)},
    {"NumpadArrowWithoutNumLock", "ArrowDown", "Numpad2", None, pc(Key::Down)},
    {"NumpadDigitWithNumLock", "2", "Numpad2", None, pc(Key::Kp2, pcNumLock, U'2')},
    {"CtrlNumpadWithNumLock", "4", "Numpad4", Ctrl, Browsers},
    {"F1", "F1", "F1", None, pc(Key::F1)},
    {"F10", "F10", "F10", None, pc(Key::F10)},
    {"F11", "F11", "F11", None, pc(Key::F11)},
    {"F12", "F12", "F12", None, pc(Key::F12)},
    {"CtrlF2", "F2", "F2", Ctrl, pc(Key::F2, pcCtrl)},
    {"ShiftF1", "F1", "F1", Shift, pc(Key::F1, pcShift)},
    {"AltF10", "F10", "F10", Alt, pc(Key::F10, pcAlt)},
    {"ShiftF11IsNoPcKey", "F11", "F11", Shift, Browsers},
    // Enter, Escape, Backspace and Tab.
    {"Enter", "Enter", "Enter", None, pc(Key::Enter)},
    {"NumpadEnter", "Enter", "NumpadEnter", None, pc(Key::KpEnter)},
    {"CtrlEnter", "Enter", "Enter", Ctrl, pc(Key::Enter, pcCtrl)},
    {"AltEnterIsNoPcKey", "Enter", "Enter", Alt, Browsers},
    {"Escape", "Escape", "Escape", None, pc(Key::Esc)},
    {"Backspace", "Backspace", "Backspace", None, pc(Key::Backspace)},
    {"CtrlBackspace", "Backspace", "Backspace", Ctrl, pc(Key::Backspace, pcCtrl)},
    {"Tab", "Tab", "Tab", None, pc(Key::Tab)},
    {"ShiftTab", "Tab", "Tab", Shift, pc(Key::Tab, pcShift)},
    {"CtrlTabIsNoPcKey", "Tab", "Tab", Ctrl, Browsers},
    // Ctrl with a letter (the editor's Ctrl+C, Ctrl+S, Ctrl+E), by the
    // layout's letter, or by its place where the layout's key gives none.
    {"CtrlA", "a", "KeyA", Ctrl, pc(Key::A, pcCtrl, U'a')},
    {"CtrlC", "c", "KeyC", Ctrl, pc(Key::C, pcCtrl, U'c')},
    {"CtrlE", "e", "KeyE", Ctrl, pc(Key::E, pcCtrl, U'e')},
    {"CtrlS", "s", "KeyS", Ctrl, pc(Key::S, pcCtrl, U's')},
    {"CtrlZ", "z", "KeyZ", Ctrl, pc(Key::Z, pcCtrl, U'z')},
    {"CtrlZOnQwertz", "z", "KeyY", Ctrl, pc(Key::Z, pcCtrl, U'z')},
    {"CtrlLetterByPosition", "ы", "KeyS", Ctrl, pc(Key::S, pcCtrl, U'ы')},
    {"CtrlSpace", " ", "Space", Ctrl, pc(Key::Space, pcCtrl, U' ')},
    {"CtrlBracket", "[", "BracketLeft", Ctrl, pc(Key::BracketLeft, pcCtrl, U'[')},
    // The browser's own shortcuts stay its own.
    {"CtrlShiftLetterStaysTheBrowsers", "I", "KeyI", Ctrl | Shift, Browsers},
    {"CtrlDigitStaysTheBrowsers", "1", "Digit1", Ctrl, Browsers},
    {"CtrlTwoStaysTheBrowsers", "2", "Digit2", Ctrl, Browsers},
    {"CtrlMinusStaysTheBrowsers", "-", "Minus", Ctrl, Browsers},
    {"CtrlPlusStaysTheBrowsers", "+", "BracketRight", Ctrl | Shift, Browsers},
    // Alt with a letter or digit.
    {"AltQ", "q", "KeyQ", Alt, pc(Key::Q, pcAlt, U'q')},
    {"AltA", "a", "KeyA", Alt, pc(Key::A, pcAlt, U'a')},
    {"AltM", "m", "KeyM", Alt, pc(Key::M, pcAlt, U'm')},
    {"Alt1", "1", "Digit1", Alt, pc(Key::Digit1, pcAlt, U'1')},
    {"Alt0", "0", "Digit0", Alt, pc(Key::Digit0, pcAlt, U'0')},
    {"AltOnAMacTypesNoLetter", "å", "KeyA", Alt, pc(Key::A, pcAlt, U'å')},
    {"AltCommaIsNoPcKey", ",", "Comma", Alt, Browsers},
    // Keys the PC has no code for.
    {"Shift", "Shift", "ShiftLeft", Shift, Browsers},
    {"Control", "Control", "ControlLeft", Ctrl, Browsers},
    {"DeadKey", "Dead", "BracketLeft", None, Browsers},
    {"CapsLock", "CapsLock", "CapsLock", None, Browsers},
    {"Unidentified", "Unidentified", "", None, Browsers},
    {"Meta", "r", "KeyR", Meta, Browsers},
    {"Empty", "", "", None, Browsers},
    {"MalformedUtf8", "\xC3", "KeyA", None, Browsers},
};
// The lambda replaces GoogleTest's running index with the row's name, giving names like
// Table/WebKeys.BecomeThePcsKeys/CtrlZ, which can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Table, WebKeys, testing::ValuesIn(BrowserKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// The packed form has one number for "no press", so a real press must never come out negative.
TEST(WebKeyPacking, TheBrowsersKeysPackAsMinusOne) {
    EXPECT_EQ(web::packKeyPress(std::nullopt), -1);
    // The result is the bare constant, with no trace of È: whoever unpacks it needs the character
    // too.
    EXPECT_EQ(web::packKeyPress(characterOnly(U'È')), web::CharacterOnly);
    // All four modifiers at once on one key, to show that their combined bits do not reach the
    // sign.
    EXPECT_GE(web::packKeyPress(pc(Key::KpEnter, pcCtrl | pcShift | pcAlt | pcNumLock)), 0);
}

}  // namespace
