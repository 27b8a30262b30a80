// The PC's keyboard table over every key and every state of Shift, Ctrl, Alt
// and Num Lock, against the BIOS's own words (scan code << 8 | ASCII, as the
// keyboard service returns them: ASCII 0 for an extended key, "----" for
// none); then the names scripts use, and what typed characters become.
#include "platform/pc_keyboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/keyboard.h"

namespace {

using pckeys::Delivery;
using pckeys::Key;
using Kind = Delivery::Kind;

// The BIOS's words alone, with Shift, with Ctrl, with Alt. The grey cursor
// keys give the same as the keypad's with Num Lock off; the keypad's Num Lock
// turns its plain column into its Shift column and back.
struct BiosRow {
    Key key;
    const char* words;  // "plain shift ctrl alt"
};
// clang-format off
const BiosRow BiosRows[] = {
    {Key::Esc, "011B 011B 011B ----"},
    {Key::F1, "3B00 5400 5E00 6800"},   {Key::F2, "3C00 5500 5F00 6900"},
    {Key::F3, "3D00 5600 6000 6A00"},   {Key::F4, "3E00 5700 6100 6B00"},
    {Key::F5, "3F00 5800 6200 6C00"},   {Key::F6, "4000 5900 6300 6D00"},
    {Key::F7, "4100 5A00 6400 6E00"},   {Key::F8, "4200 5B00 6500 6F00"},
    {Key::F9, "4300 5C00 6600 7000"},   {Key::F10, "4400 5D00 6700 7100"},
    {Key::F11, "8500 ---- ---- ----"},  {Key::F12, "8600 ---- ---- ----"},
    {Key::Backquote, "2960 297E ---- ----"},
    {Key::Digit1, "0231 0221 ---- 7800"}, {Key::Digit2, "0332 0340 0300 7900"},
    {Key::Digit3, "0433 0423 ---- 7A00"}, {Key::Digit4, "0534 0524 ---- 7B00"},
    {Key::Digit5, "0635 0625 ---- 7C00"}, {Key::Digit6, "0736 075E 071E 7D00"},
    {Key::Digit7, "0837 0826 ---- 7E00"}, {Key::Digit8, "0938 092A ---- 7F00"},
    {Key::Digit9, "0A39 0A28 ---- 8000"}, {Key::Digit0, "0B30 0B29 ---- 8100"},
    {Key::Minus, "0C2D 0C5F 0C1F 8200"},  {Key::Equal, "0D3D 0D2B ---- 8300"},
    {Key::Backspace, "0E08 0E08 0E7F ----"}, {Key::Tab, "0F09 0F00 ---- ----"},
    {Key::Q, "1071 1051 1011 1000"}, {Key::W, "1177 1157 1117 1100"},
    {Key::E, "1265 1245 1205 1200"}, {Key::R, "1372 1352 1312 1300"},
    {Key::T, "1474 1454 1414 1400"}, {Key::Y, "1579 1559 1519 1500"},
    {Key::U, "1675 1655 1615 1600"}, {Key::I, "1769 1749 1709 1700"},
    {Key::O, "186F 184F 180F 1800"}, {Key::P, "1970 1950 1910 1900"},
    {Key::BracketLeft, "1A5B 1A7B 1A1B ----"}, {Key::BracketRight, "1B5D 1B7D 1B1D ----"},
    {Key::Enter, "1C0D 1C0D 1C0A ----"},
    {Key::A, "1E61 1E41 1E01 1E00"}, {Key::S, "1F73 1F53 1F13 1F00"},
    {Key::D, "2064 2044 2004 2000"}, {Key::F, "2166 2146 2106 2100"},
    {Key::G, "2267 2247 2207 2200"}, {Key::H, "2368 2348 2308 2300"},
    {Key::J, "246A 244A 240A 2400"}, {Key::K, "256B 254B 250B 2500"},
    {Key::L, "266C 264C 260C 2600"},
    {Key::Semicolon, "273B 273A ---- ----"}, {Key::Quote, "2827 2822 ---- ----"},
    {Key::Backslash, "2B5C 2B7C 2B1C ----"},
    {Key::Z, "2C7A 2C5A 2C1A 2C00"}, {Key::X, "2D78 2D58 2D18 2D00"},
    {Key::C, "2E63 2E43 2E03 2E00"}, {Key::V, "2F76 2F56 2F16 2F00"},
    {Key::B, "3062 3042 3002 3000"}, {Key::N, "316E 314E 310E 3100"},
    {Key::M, "326D 324D 320D 3200"},
    {Key::Comma, "332C 333C ---- ----"}, {Key::Period, "342E 343E ---- ----"},
    {Key::Slash, "352F 353F ---- ----"}, {Key::IntlBackslash, "565C 567C ---- ----"},
    {Key::Space, "3920 3920 3920 3920"},
    {Key::Kp7, "4700 4737 7700 ----"}, {Key::Kp8, "4800 4838 ---- ----"},
    {Key::Kp9, "4900 4939 8400 ----"}, {Key::Kp4, "4B00 4B34 7300 ----"},
    {Key::Kp5, "---- 4C35 ---- ----"}, {Key::Kp6, "4D00 4D36 7400 ----"},
    {Key::Kp1, "4F00 4F31 7500 ----"}, {Key::Kp2, "5000 5032 ---- ----"},
    {Key::Kp3, "5100 5133 7600 ----"}, {Key::Kp0, "5200 5230 ---- ----"},
    {Key::KpPeriod, "5300 532E ---- ----"},
    {Key::KpMultiply, "372A 372A ---- ----"}, {Key::KpMinus, "4A2D 4A2D ---- ----"},
    {Key::KpPlus, "4E2B 4E2B ---- ----"}, {Key::KpDivide, "352F 352F ---- ----"},
    {Key::KpEnter, "1C0D 1C0D 1C0A ----"},
    {Key::Home, "4700 4700 7700 ----"}, {Key::Up, "4800 4800 ---- ----"},
    {Key::PgUp, "4900 4900 8400 ----"}, {Key::Left, "4B00 4B00 7300 ----"},
    {Key::Right, "4D00 4D00 7400 ----"}, {Key::End, "4F00 4F00 7500 ----"},
    {Key::Down, "5000 5000 ---- ----"}, {Key::PgDn, "5100 5100 7600 ----"},
    {Key::Ins, "5200 5200 ---- ----"}, {Key::Del, "5300 5300 ---- ----"},
};
// clang-format on

bool isKeypadDigitOrPoint(Key k) {
    return k >= Key::Kp0 && k <= Key::KpPeriod;
}

// The word's ASCII and scan code as what the program reads: ASCII 0 is an
// extended key; -1 for none.
struct Expected {
    int extended = -1;
    int code = 0;
};
Expected expectedOf(const std::string& words, int column) {
    const std::string word = words.substr(static_cast<std::size_t>(column) * 5, 4);
    if (word == "----") return {};
    const long value = std::strtol(word.c_str(), nullptr, 16);
    const int ascii = static_cast<int>(value & 0xFF);
    return ascii == 0 ? Expected{1, static_cast<int>(value >> 8)} : Expected{0, ascii};
}

TEST(PcKeyboard, EveryKeyWithEveryModifierGivesTheBiosCodes) {
    ASSERT_EQ(std::size(BiosRows), static_cast<std::size_t>(pckeys::KeyCount));
    for (const BiosRow& row : BiosRows) {
        for (unsigned held = 0; held < 16; ++held) {
            const bool numLockFlips = isKeypadDigitOrPoint(row.key) && (held & pckeys::NumLock);
            const bool shifted = ((held & pckeys::Shift) != 0) != numLockFlips;
            const int column = (held & pckeys::Alt)    ? 3
                               : (held & pckeys::Ctrl) ? 2
                               : shifted               ? 1
                                                       : 0;
            const Expected want = expectedOf(row.words, column);
            const Delivery got = pckeys::deliveryOf(row.key, held);
            const std::string what = std::string(pckeys::nameOf(row.key)) + " with " +
                                     std::to_string(held) + " (" + row.words + ")";
            if (want.extended < 0) {
                EXPECT_EQ(got.kind, Kind::Nothing) << what;
                continue;
            }
            ASSERT_NE(got.kind, Kind::Nothing) << what;
            EXPECT_EQ(got.kind == Kind::Extended, want.extended == 1) << what;
            EXPECT_EQ(got.code, want.code) << what;
            // A printable character alone or with Shift is the layout's to type;
            // Space and every control code are the BIOS's own.
            const bool layouts = want.extended == 0 && column <= 1 && want.code > ' ';
            EXPECT_EQ(got.kind == Kind::Character, layouts) << what;
        }
    }
}

TEST(PcKeyboard, KeyNamesAreTheirOwnAndEveryKeyHasOne) {
    for (int i = 0; i < pckeys::KeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(pckeys::keyNamed(pckeys::nameOf(key)), key) << pckeys::nameOf(key);
    }
    EXPECT_EQ(pckeys::keyNamed("Spacebar"), std::nullopt);
}

// What a terminal sends for a key with Ctrl or Alt is the character it types.
TEST(PcKeyboard, EveryAsciiCharacterHasTheMainBlocksKeyThatTypesIt) {
    for (int c = 0x20; c <= 0x7E; ++c) {
        const std::optional<pckeys::UsKey> k = pckeys::usKeyOf(static_cast<char>(c));
        ASSERT_TRUE(k.has_value()) << c;
        EXPECT_LT(k->key, Key::Kp0) << c;
        EXPECT_NE(k->key, Key::IntlBackslash) << c;
        EXPECT_EQ(pckeys::codesOf(k->key, k->shifted ? pckeys::Shift : 0u),
                  std::string(1, static_cast<char>(c)))
            << c;
    }
    EXPECT_FALSE(pckeys::usKeyOf('\t').has_value());
    EXPECT_FALSE(pckeys::usKeyOf('\x7f').has_value());
}

// The names of scripts: the keys of the table, modifiers before them.
TEST(PcKeyboard, NamedKeysGiveTheirCodes) {
    struct Case {
        const char* name;
        int extended;  // -1: no key
        int code;
    };
    const std::vector<Case> cases = {
        {"Enter", 0, 13},
        {"Esc", 0, 27},
        {"Tab", 0, 9},
        {"Backspace", 0, 8},
        {"Space", 0, 32},
        {"Up", 1, scan::Up},
        {"PgDn", 1, scan::PgDn},
        {"Del", 1, scan::Del},
        {"F12", 1, scan::F12},
        {"Ctrl+F2", 1, scan::CtrlF2},
        {"Ctrl+Left", 1, scan::CtrlLeft},
        {"Ctrl+PgUp", 1, scan::CtrlPgUp},
        {"Shift+Tab", 1, scan::ShiftTab},
        {"Ctrl+A", 0, 1},
        {"Ctrl+Z", 0, 26},
        {"a", 0, 'a'},
        {"Shift+F1", 1, 84},
        {"Alt+X", 1, 45},
        {"Ctrl+Shift+C", 0, 3},
        {"Ctrl+Up", -1, 0},
        {"Spacebar", -1, 0},
        {"Ctrl+", -1, 0},
    };
    for (const Case& c : cases) {
        const auto k = hostinput::keyNamed(c.name);
        if (c.extended < 0) {
            EXPECT_FALSE(k.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(k.has_value()) << c.name;
        EXPECT_EQ(k->extended, c.extended == 1) << c.name;
        EXPECT_EQ(k->code, c.code) << c.name;
    }
}

// What a host's text becomes: the character's CP437 code, or for one code
// page 437 lacks its plain form; control characters and characters with
// neither type nothing.
TEST(PcKeyboard, TypedCharactersBecomeCp437OrTheirPlainForms) {
    struct Case {
        const char* utf8;
        std::string cp437;
    };
    const std::vector<Case> cases = {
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
        // What code page 437 lacks but phones and Italian keyboards type.
        {"PERCHÈ", "PERCHE'"},
        {"ÀÌÒÙ", "A'I'O'U'"},
        {"l’anno “sì”…", "l'anno \"s\x8D\"..."},
        {"€", "EUR"},
        {"\xC2\xA0", " "},  // a no-break space
        // Control characters, characters with neither, broken UTF-8: nothing.
        {"\t\r\x7F", ""},
        {"\xC2\x85", ""},
        {"😀", ""},
        {"x\xC3", "x"},
    };
    platform::resetAll();
    for (const Case& c : cases) {
        hostinput::clearKeyboard();
        EXPECT_EQ(hostinput::typeText(c.utf8, hostinput::Into::TypeAhead), c.cp437.size())
            << c.utf8;
        std::string read;
        while (crt::keyPressed()) read.push_back(static_cast<char>(crt::readKey()));
        EXPECT_EQ(read, c.cp437) << c.utf8;
    }
}

// A key the hosts press: its codes into the BIOS buffer (lost when it is
// full) or the type-ahead (never lost); a key that types a character puts
// nothing in, its text is the host's to type.
TEST(PcKeyboard, PressedKeysGoInAsTheirCodesWhereTheHostSays) {
    platform::resetAll();
    pctime::useVirtualClock({});
    EXPECT_EQ(hostinput::pressPcKey(Key::F1, pckeys::Shift), (Delivery{Kind::Extended, 84}));
    EXPECT_EQ(hostinput::pressPcKey(Key::Up, pckeys::Ctrl).kind, Kind::Nothing);
    EXPECT_EQ(hostinput::pressPcKey(Key::A, 0).kind, Kind::Character);
    EXPECT_EQ(hostinput::pressPcKey(Key::S, pckeys::Ctrl | pckeys::Shift),
              (Delivery{Kind::Code, 19}));
    EXPECT_EQ(crt::readKey(), 0);
    EXPECT_EQ(crt::readKey(), 84);
    EXPECT_EQ(crt::readKey(), 19);
    EXPECT_TRUE(hostinput::keyboardIdle());

    for (std::size_t i = 0; i < hostinput::KeyboardBufferKeys + 5; ++i)
        hostinput::pressPcKey(Key::Enter, 0);
    EXPECT_EQ(hostinput::keysWaiting(), hostinput::KeyboardBufferKeys);
    for (int i = 0; i < 5; ++i) hostinput::pressPcKey(Key::Esc, 0, hostinput::Into::TypeAhead);
    EXPECT_EQ(hostinput::keysWaiting(), hostinput::KeyboardBufferKeys + 5);
    platform::resetAll();
}

}  // namespace
