#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

using cp437::Backslash;

TEST(VisibleText, ControlsAndBytesThatAreNoUtf8AreWrittenOut) {
    struct Case {
        std::string text, shown, shownWithBackslashDoubled;
    };
    const std::vector<Case> cases = {
        {"sixel", "sixel", "sixel"},
        {"", "", ""},
        {"a b~", "a b~", "a b~"},
        {"\x1b]2;owned\a", "\\x1b]2;owned\\x07", "\\x1b]2;owned\\x07"},  // a terminal's title
        {"six\nel\r\t", "six\\x0ael\\x0d\\x09", "six\\x0ael\\x0d\\x09"},
        {std::string("v\0ga", 4), "v\\x00ga", "v\\x00ga"},
        {"\x7f\x9b"
         "2J",
         "\\x7f\\x9b2J", "\\x7f\\x9b2J"},  // DEL and a lone 8-bit CSI
        {"\xc2\x9b"
         "2J",
         "\\u009b2J", "\\u009b2J"},                // the CSI as a UTF-8 C1 control
        {"s\xc3\xa9", "s\xc3\xa9", "s\xc3\xa9"},   // a letter that prints stays
        {"s\xe9", "s\\xe9", "s\\xe9"},             // Latin-1, no UTF-8
        {"\xe2\x82", "\\xe2\\x82", "\\xe2\\x82"},  // a sequence cut short
        // Doubled, a backslash is itself escaped: the echo stays unambiguous.
        {"C:\\x41", "C:\\x41", "C:\\\\x41"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437::visibleUtf8(c.text), c.shown) << c.shown;
        EXPECT_EQ(cp437::visibleUtf8(c.text, Backslash::Doubled), c.shownWithBackslashDoubled)
            << c.shown;
    }
}

}  // namespace
