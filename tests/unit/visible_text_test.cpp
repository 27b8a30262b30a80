#include "hosts/common/visible_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(VisibleText, ControlsAndBytesBeyondAsciiAreWrittenOut) {
    struct Case {
        std::string text, shown;
    };
    const std::vector<Case> cases = {
        {"sixel", "sixel"},
        {"", ""},
        {"a b~", "a b~"},
        {"\x1b]2;owned\a", "\\x1b]2;owned\\x07"},  // a terminal's title
        {"six\nel\r\t", "six\\x0ael\\x0d\\x09"},
        {std::string("v\0ga", 4), "v\\x00ga"},
        {"\x7f\x9b"
         "2J",
         "\\x7f\\x9b2J"},  // DEL and the 8-bit CSI
        {"s\xc3\xa9", "s\\xc3\\xa9"},
        {"C:\\x41", "C:\\\\x41"},  // a backslash is itself escaped: the echo stays unambiguous
    };
    for (const Case& c : cases) EXPECT_EQ(hosts::visibleText(c.text), c.shown) << c.shown;
}

}  // namespace
