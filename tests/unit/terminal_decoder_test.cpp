#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/terminal/input_decoder.h"
#include "platform/keyboard.h"

namespace {

using term::InputDecoder;
using term::InputEvent;
using Codes = std::vector<std::uint8_t>;

// Feeds all bytes at once at time 0, then lets every pending timeout pass.
Codes decodeAll(std::string_view bytes) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed(bytes, 0, events);
    decoder.expire(10'000, events);
    return term::keyCodes(events);
}

Codes ext(std::uint8_t scanCode) {
    return {0, scanCode};
}

struct KeyCase {
    const char* name;
    std::string bytes;
    Codes codes;
};
// Named by the case, so test names (and CTest's) are the same in every build.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeySequences : public testing::TestWithParam<KeyCase> {};

TEST_P(KeySequences, DecodeToDosKeyCodes) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(decodeAll(c.bytes), c.codes) << c.name;
}

const KeyCase KeyCases[] = {
    // Cursor keys, CSI and SS3 (application mode) forms.
    {"Up", "\x1b[A", ext(scan::Up)},
    {"Down", "\x1b[B", ext(scan::Down)},
    {"Right", "\x1b[C", ext(scan::Right)},
    {"Left", "\x1b[D", ext(scan::Left)},
    {"UpSs3", "\x1bOA", ext(scan::Up)},
    {"LeftSs3", "\x1bOD", ext(scan::Left)},
    // Home/End in every common form.
    {"HomeCsiH", "\x1b[H", ext(scan::Home)},
    {"HomeSs3H", "\x1bOH", ext(scan::Home)},
    {"HomeTilde1", "\x1b[1~", ext(scan::Home)},
    {"HomeTilde7", "\x1b[7~", ext(scan::Home)},
    {"EndCsiF", "\x1b[F", ext(scan::End)},
    {"EndSs3F", "\x1bOF", ext(scan::End)},
    {"EndTilde4", "\x1b[4~", ext(scan::End)},
    {"EndTilde8", "\x1b[8~", ext(scan::End)},
    {"Ins", "\x1b[2~", ext(scan::Ins)},
    {"Del", "\x1b[3~", ext(scan::Del)},
    {"PgUp", "\x1b[5~", ext(scan::PgUp)},
    {"PgDn", "\x1b[6~", ext(scan::PgDn)},
    // F1-F10: SS3, CSI n ~, the old CSI 11-14 ~ and the Linux console's CSI [ A-E.
    {"F1Ss3", "\x1bOP", ext(scan::F1)},
    {"F2Ss3", "\x1bOQ", ext(scan::F2)},
    {"F3Ss3", "\x1bOR", ext(scan::F3)},
    {"F4Ss3", "\x1bOS", ext(scan::F4)},
    {"F1Tilde", "\x1b[11~", ext(scan::F1)},
    {"F4Tilde", "\x1b[14~", ext(scan::F4)},
    {"F1Linux", "\x1b[[A", ext(scan::F1)},
    {"F5Linux", "\x1b[[E", ext(scan::F5)},
    {"F5", "\x1b[15~", ext(scan::F5)},
    {"F6", "\x1b[17~", ext(scan::F6)},
    {"F7", "\x1b[18~", ext(scan::F7)},
    {"F8", "\x1b[19~", ext(scan::F8)},
    {"F9", "\x1b[20~", ext(scan::F9)},
    {"F10", "\x1b[21~", ext(scan::F10)},
    // Ctrl combinations the program uses.
    {"CtrlLeft", "\x1b[1;5D", ext(scan::CtrlLeft)},
    {"CtrlRight", "\x1b[1;5C", ext(scan::CtrlRight)},
    {"CtrlLeftRxvt", "\x1bOd", ext(scan::CtrlLeft)},
    {"CtrlF2Xterm", "\x1b[1;5Q", ext(scan::CtrlF2)},
    {"CtrlF2Ss3", "\x1bO5Q", ext(scan::CtrlF2)},
    {"CtrlF2Tilde", "\x1b[12;5~", ext(scan::CtrlF2)},
    {"CtrlF2Rxvt", "\x1b[12^", ext(scan::CtrlF2)},
    {"CtrlHome", "\x1b[1;5H", ext(scan::CtrlHome)},
    {"CtrlEnd", "\x1b[1;5F", ext(scan::CtrlEnd)},
    {"CtrlPgUp", "\x1b[5;5~", ext(scan::CtrlPgUp)},
    {"CtrlPgDn", "\x1b[6;5~", ext(scan::CtrlPgDn)},
    {"ShiftTab", "\x1b[Z", ext(scan::ShiftTab)},
    // Modifiers as the PC has them: Shift leaves the grey keys as they are and
    // gives F1-F10 their Shift codes; what the PC has no code for is dropped
    // whole, nothing leaks.
    {"ShiftUp", "\x1b[1;2A", ext(scan::Up)},
    {"ShiftUpRxvt", "\x1b[a", ext(scan::Up)},
    {"AltDown", "\x1b[1;3B", {}},
    {"ShiftF2", "\x1b[1;2Q", ext(85)},
    {"AltF4", "\x1b[1;3S", ext(107)},
    {"CtrlAltF1IsAltF1", "\x1b[1;7P", ext(104)},
    {"ShiftF5", "\x1b[15;2~", ext(88)},
    {"AltPgUp", "\x1b[5;3~", {}},
    {"ShiftInsRxvt", "\x1b[2$", ext(scan::Ins)},
    {"CtrlShiftPgUpRxvt", "\x1b[5@", ext(scan::CtrlPgUp)},
    {"CtrlUp", "\x1b[1;5A", {}},
    {"CtrlUpRxvt", "\x1bOa", {}},
    {"MetaUp", "\x1b[1;9A", {}},
    {"ShiftF11", "\x1b[23;2~", {}},
    {"ShiftKeypadFive", "\x1b[1;2E", {'5'}},
    // Control keys.
    {"Enter", "\r", {13}},
    {"Tab", "\t", {9}},
    {"BackspaceDel", "\x7f", {8}},
    {"BackspaceCtrlH", "\x08", {8}},
    {"CtrlA", "\x01", {1}},
    {"CtrlC", "\x03", {3}},
    {"CtrlS", "\x13", {19}},
    {"CtrlZ", "\x1a", {26}},
    {"CtrlSpaceIsASpace", std::string(1, '\0'), {' '}},
    {"CtrlBackslash", "\x1c", {28}},
    {"CtrlSix", "\x1e", {30}},
    // Esc alone is the Esc key; Esc with a key (what a terminal sends for
    // Alt+key) is Alt with the key, the PC's Alt codes or nothing.
    {"LoneEsc", "\x1b", {27}},
    {"AltN", "\x1bn", ext(49)},
    {"AltShiftA",
     "\x1b"
     "A",
     ext(30)},
    {"AltOne",
     "\x1b"
     "1",
     ext(120)},
    {"AltZero",
     "\x1b"
     "0",
     ext(129)},
    {"AltMinus", "\x1b-", ext(130)},
    {"AltEqual", "\x1b=", ext(131)},
    {"AltPlusIsAltEqual", "\x1b+", ext(131)},
    {"AltSemicolon", "\x1b;", {}},
    {"AltSpace", "\x1b ", {' '}},
    {"CtrlAltAIsAltA", "\x1b\x01", ext(30)},
    {"AltEnter", "\x1b\r", {}},
    {"AltBackspace", "\x1b\x7f", {}},
    {"AltTab", "\x1b\t", {}},
    {"AltBracketAlone", "\x1b[", {}},
    {"AltShiftOAlone", "\x1bO", ext(24)},
    {"AltShiftPAlone", "\x1bP", ext(25)},
    {"AltAccentedLetterThenLetter", "\x1b\xc3\xa0x", {'x'}},
    {"EscEsc", "\x1b\x1b", {27, 27}},
    {"EscEscLetter", "\x1b\x1bn", {27, 0, 49}},
    // Keys xterm reports whole (modifyOtherKeys), in both of its forms.
    {"CtrlTwoReported", "\x1b[27;5;50~", ext(3)},
    {"CtrlShiftAtReported", "\x1b[27;6;64~", ext(3)},
    {"CtrlMinusReported", "\x1b[27;5;45~", {31}},
    {"CtrlEnterReported", "\x1b[27;5;13~", {10}},
    {"CtrlTabReported", "\x1b[27;5;9~", {}},
    {"CtrlBackspaceReported", "\x1b[27;5;127~", {127}},
    {"CtrlLetterReported", "\x1b[27;5;97~", {1}},
    {"AltLetterReported", "\x1b[27;3;97~", ext(30)},
    {"AltDigitReported", "\x1b[27;3;49~", ext(120)},
    {"AltSemicolonReported", "\x1b[27;3;59~", {}},
    {"AltEscReported", "\x1b[27;3;27~", {}},
    {"AltAccentedLetterReported", "\x1b[27;3;224~", {}},
    {"ShiftLetterReported", "\x1b[27;2;65~", {'A'}},
    {"ShiftCharacterReportedAsTyped", "\x1b[27;2;176~", {0xF8}},  // an Italian keyboard's °
    {"ShiftEnterReported", "\x1b[27;2;13~", {13}},
    {"ShiftSpaceReported", "\x1b[27;2;32~", {' '}},
    {"MetaReported", "\x1b[27;9;97~", {}},
    {"CtrlTwoReportedCsiU", "\x1b[50;5u", ext(3)},
    {"CharacterReportedCsiU", "\x1b[97u", {'a'}},
    {"SurrogateReported",
     "\x1b[27;2;55296~"
     "x",
     {'x'}},
    // Keypad in application mode.
    {"KeypadEnter", "\x1bOM", {13}},
    {"KeypadSeven", "\x1bOw", {'7'}},
    // Several keys in one read.
    {"Burst", "a\x1b[Bb\x1bOP\r\x1bx", {'a', 0, scan::Down, 'b', 0, scan::F1, 13, 0, 45}},
    // Garbage: unknown and broken sequences are dropped, what follows is kept.
    {"UnknownFinal",
     "\x1b[99x"
     "a",
     {'a'}},
    {"PrivateReply",
     "\x1b[?1;2c"
     "a",
     {'a'}},
    {"TooManyParams",
     "\x1b[1;2;3;4~"
     "a",
     {'a'}},
    {"HugeNumber",
     "\x1b[99999999999~"
     "a",
     {'a'}},
    {"BrokenByControl",
     "\x1b[1\x03"
     "a",
     {3, 'a'}},
    {"BrokenByEsc", "\x1b[1\x1b[A", ext(scan::Up)},
    {"FocusIn", "\x1b[I", {}},
    {"StrayContinuation",
     "\x80\xbf"
     "a",
     {'a'}},
    {"StrayPasteEnd",
     "\x1b[201~"
     "a",
     {'a'}},
};

INSTANTIATE_TEST_SUITE_P(Table, KeySequences, testing::ValuesIn(KeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TerminalDecoder, ItalianAccentedLettersBecomeTheirCp437Codes) {
    EXPECT_EQ(decodeAll("àèéìòù"), (Codes{0x85, 0x8A, 0x82, 0x8D, 0x95, 0x97}));
    // È has no CP437 code, and is typed as E'; É, ç and ° have.
    EXPECT_EQ(decodeAll("ÈÉç°"), (Codes{'E', '\'', 0x90, 0x87, 0xF8}));
}

TEST(TerminalDecoder, CharactersWithoutCp437CodeAndMalformedUtf8AreDropped) {
    EXPECT_EQ(decodeAll("a€b"), (Codes{'a', 'E', 'U', 'R', 'b'}));  // euro sign: its plain form
    EXPECT_EQ(decodeAll("a\xF0\x9F\x98\x80"
                        "b"),
              (Codes{'a', 'b'}));  // emoji
    EXPECT_EQ(decodeAll("a\xC3"
                        "b"),
              (Codes{'a', 'b'}));  // cut short
    EXPECT_EQ(decodeAll("\xC0\xAF"
                        "b"),
              (Codes{'b'}));  // overlong '/'
    EXPECT_EQ(decodeAll("\xC2\x85"
                        "b"),
              (Codes{'b'}));  // C1 control
}

TEST(TerminalDecoder, EverySequenceSplitAtEveryByteDecodesTheSame) {
    // The terminal's write split in two reads: the rest comes at once.
    for (const KeyCase& c : KeyCases) {
        for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
            InputDecoder decoder;
            std::vector<InputEvent> events;
            decoder.feed(std::string_view(c.bytes).substr(0, cut), 0, events);
            decoder.feed(std::string_view(c.bytes).substr(cut), InputDecoder::AltKeyMs, events);
            decoder.expire(10'000, events);
            EXPECT_EQ(term::keyCodes(events), c.codes) << c.name << " cut at " << cut;
        }
    }
    // A sequence's rest may come later, within the Esc's timeout.
    for (const std::string_view rest : {"[A", "[1;5D", "OP"}) {
        InputDecoder decoder;
        std::vector<InputEvent> events;
        decoder.feed("\x1b", 0, events);
        decoder.feed(rest, InputDecoder::EscTimeoutMs - 1, events);
        decoder.expire(10'000, events);
        EXPECT_EQ(term::keyCodes(events), decodeAll("\x1b" + std::string(rest))) << rest;
    }
    // A UTF-8 letter split across reads.
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed("\xC3", 0, events);
    decoder.feed("\xA8", 5, events);
    EXPECT_EQ(term::keyCodes(events), (Codes{0x8A}));
}

TEST(TerminalDecoder, LoneEscWaitsForTheTimeoutThenIsTheEscKey) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed("\x1b", 1000, events);
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(decoder.deadlineMs().has_value());
    EXPECT_EQ(*decoder.deadlineMs(), 1000 + InputDecoder::EscTimeoutMs);

    decoder.expire(1000 + InputDecoder::EscTimeoutMs - 1, events);
    EXPECT_TRUE(events.empty());
    decoder.expire(1000 + InputDecoder::EscTimeoutMs, events);
    EXPECT_EQ(term::keyCodes(events), (Codes{27}));
    EXPECT_FALSE(decoder.deadlineMs().has_value());
}

TEST(TerminalDecoder, EscThenAKeyTypedAfterItAreBothKeys) {
    // Esc, and a key read after AltKeyMs (so typed, not sent with it): the
    // Esc key and the key, also where the key may begin a sequence.
    for (const std::string_view key : {"n", "1", "[", "O", "\r", "\xc3\xa0"}) {
        InputDecoder decoder;
        std::vector<InputEvent> events;
        decoder.feed("\x1b", 0, events);
        decoder.feed(key, InputDecoder::AltKeyMs + 1, events);
        decoder.expire(10'000, events);
        const Codes codes = term::keyCodes(events);
        ASSERT_FALSE(codes.empty()) << key;
        EXPECT_EQ(codes[0], 27) << key;
        EXPECT_EQ(codes.size(), 2u) << key;
    }
}

TEST(TerminalDecoder, SequenceRestArrivingAfterTheTimeoutIsTypedText) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed("\x1b", 0, events);
    decoder.feed("[A", InputDecoder::EscTimeoutMs + 5, events);
    EXPECT_EQ(term::keyCodes(events), (Codes{27, '[', 'A'}));
}

TEST(TerminalDecoder, EndlessSequenceIsDroppedWithoutSwallowingLaterKeys) {
    std::string bytes = "\x1b[";
    bytes += std::string(5000, '1');
    bytes += "~x";
    EXPECT_EQ(decodeAll(bytes), (Codes{'x'}));
    // Random bytes never hang or crash the decoder, and Esc works afterwards.
    InputDecoder decoder;
    std::vector<InputEvent> events;
    std::uint32_t seed = 12345;
    std::string noise;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.push_back(static_cast<char>(seed >> 24));
    }
    decoder.feed(noise, 0, events);
    decoder.expire(100'000, events);
    events.clear();
    decoder.feed("\x1b[A", 200'000, events);
    EXPECT_EQ(term::keyCodes(events), ext(scan::Up));
}

TEST(TerminalDecoder, BracketedPasteArrivesAsTypedCharacters) {
    // Line ends become Enter (CR LF once), tabs Tab; other controls and Esc
    // sequences inside the paste type nothing special.
    EXPECT_EQ(decodeAll("\x1b[200~ab\r\nc\nd\te\x03\x1b[201~f"),
              (Codes{'a', 'b', 13, 'c', 13, 'd', 9, 'e', 'f'}));
    EXPECT_EQ(decodeAll("\x1b[200~è\x1b[A\x1b[201~"), (Codes{0x8A, '[', 'A'}));
    // What code page 437 lacks comes as its plain form.
    EXPECT_EQ(decodeAll("\x1b[200~PERCHÈ…\x1b[201~"),
              (Codes{'P', 'E', 'R', 'C', 'H', 'E', '\'', '.', '.', '.'}));
    // The end marker split across reads.
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed("\x1b[200~x\x1b[20", 0, events);
    decoder.feed("1~\x1b[B", 500, events);
    EXPECT_EQ(term::keyCodes(events), (Codes{'x', 0, scan::Down}));
}

TEST(TerminalDecoder, PasteWithoutEndMarkerEndsAfterItsTimeout) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed("\x1b[200~ab", 0, events);
    decoder.expire(InputDecoder::PasteTimeoutMs, events);
    decoder.feed("\x1b[A", InputDecoder::PasteTimeoutMs + 10, events);
    EXPECT_EQ(term::keyCodes(events), (Codes{'a', 'b', 0, scan::Up}));
}

// Mouse reports: the driver's button bits and motion, 8 mickeys a cell.
std::vector<InputEvent> mouseEvents(const std::vector<std::string>& reads) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    std::int64_t t = 0;
    for (const std::string& r : reads) decoder.feed(r, t += 100, events);
    return events;
}

InputEvent mouse(int buttons, int column, int row, int dx, int dy) {
    InputEvent e{InputEvent::Kind::Mouse};
    e.buttons = buttons;
    e.column = column;
    e.row = row;
    e.dxMickeys = dx;
    e.dyMickeys = dy;
    return e;
}

TEST(TerminalDecoder, SgrMouseMotionGivesEightMickeysPerRow) {
    const auto events =
        mouseEvents({"\x1b[<35;10;5M", "\x1b[<35;10;6M", "\x1b[<35;12;4M", "\x1b[<35;12;4M"});
    // The first report only places the pointer; the repeated cell is no event.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], mouse(0, 10, 6, 0, 8));
    EXPECT_EQ(events[1], mouse(0, 12, 4, 16, -16));
}

TEST(TerminalDecoder, SgrMouseButtonsAreTheDriversBits) {
    const auto events = mouseEvents({
        "\x1b[<0;3;3M",   // left down
        "\x1b[<2;3;3M",   // right down too
        "\x1b[<0;3;3m",   // left up
        "\x1b[<2;3;3m",   // right up
        "\x1b[<1;3;3M",   // middle down
        "\x1b[<33;3;4M",  // dragged with the middle button
        "\x1b[<1;3;4m",   // middle up
        "\x1b[<64;3;4M",  // wheel: the driver has none
        "\x1b[<16;3;4M",  // Ctrl+left down: still the left button
    });
    std::vector<int> buttons;
    for (const InputEvent& e : events) buttons.push_back(e.buttons);
    EXPECT_EQ(buttons, (std::vector<int>{1, 3, 2, 0, 4, 4, 0, 1}));
    EXPECT_EQ(events[5].dyMickeys, 8);
}

TEST(TerminalDecoder, X10MouseReportsAreDecodedToo) {
    // CSI M then button+32, column+32, row+32.
    const auto events = mouseEvents({"\x1b[M\x20\x25\x26", "\x1b[M\x23\x25\x27"});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], mouse(1, 5, 6, 0, 0));
    EXPECT_EQ(events[1], mouse(0, 5, 7, 0, 8));
}

TEST(TerminalDecoder, BrokenMouseReportsAreDropped) {
    EXPECT_TRUE(mouseEvents({"\x1b[<0;3M", "\x1b[<0;0;0M", "\x1b[<0;1;1;1M"}).empty());
    EXPECT_EQ(decodeAll("\x1b[<0;3;3Mx"), (Codes{'x'}));
}

TEST(TerminalDecoder, ResetMouseForgetsThePointersCell) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed("\x1b[<35;1;1M", 0, events);
    decoder.resetMouse();
    decoder.feed("\x1b[<35;1;20M", 10, events);
    EXPECT_TRUE(events.empty());  // no motion from a cell seen before the reset
}

}  // namespace
