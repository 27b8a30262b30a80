// zamo-script reads and checks the whole script before the program starts:
// a bad line is refused with its number, and no number can overflow a run.
#include <gtest/gtest.h>

#include "hosts/headless/script_runner.h"

namespace {

// One script line that must be refused, with the words its error has to contain.
struct BadLine {
    const char* line;
    const char* message;  // part of the error
};

TEST(ScriptParser, RefusesBadLinesNamingThem) {
    // Many of the numbers lie just outside their range, such as 86400001 for a wait of at most
    // 86400000. The twenty-digit ones do not even fit 64 bits, so they must be caught while being
    // read, before any comparison with a limit. A missing number gets the same kind of message as
    // a bad one.
    const BadLine cases[] = {
        {"wait 99999999999999999999", "MS must be a number from 0 to 86400000"},
        {"wait -5", "MS must be a number from 0 to 86400000"},
        {"wait 86400001", "MS must be a number from 0 to 86400000"},
        {"wait", "MS must be a number"},
        {"wait 10 more", "unexpected words"},
        {"mouse 99999999999 0 0", "a motion must be a number from -32768 to 32767"},
        {"mouse 0 -40000 0", "a motion must be a number from -32768 to 32767"},
        {"mouse 0 0 8", "BUTTONS must be a number from 0 to 7"},
        {"joystick 256 0 0", "a stick position must be a number from 0 to 255"},
        {"joystick 0 0 16", "BUTTONS must be a number from 0 to 15"},
        {"expect 26 1 x", "ROW must be a number from 1 to 25"},
        {"expect 1 81 x", "COL must be a number from 1 to 80"},
        {"colour 1 1 144 0", "INK must be a number from 0 to 143"},
        {"colour 1 1 15 8", "PAPER must be a number from 0 to 7"},
        {"colour 1 1 15", "PAPER must be a number"},
        {"time 5 99999999999999999999", "a time must be a number"},
        {"end 256", "CODE must be a number from 0 to 255"},
        {"end x", "CODE must be a number"},
        {"key Enter Spacebar", "unknown key Spacebar"},
        {"screen", "a file name is missing"},
        {"compare", "a file name is missing"},
        {"compare-colours", "a file name is missing"},
        {"plug 3", "STICK must be a number from 1 to 2"},
        {"unplug", "STICK must be a number from 1 to 2"},
        {"adapter", "on or off is missing"},
        {"adapter out", "on or off is missing"},
        {"sleep 10", "unknown command"},
        {"  #i", "unknown command"},  // an empty first word is no command
    };
    for (const BadLine& c : cases) {
        const std::vector<headless::ScriptLine> lines{{1, "# a comment"}, {2, c.line}};
        std::vector<headless::Command> commands;
        std::string error;
        EXPECT_FALSE(headless::parseScript(lines, commands, error)) << c.line;
        // rfind with position 0 can match only at the very start, so this asks whether the error
        // begins with these words.
        EXPECT_EQ(error.rfind("line 2: bad command: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(ScriptParser, TakesGoodLinesWithTheirArguments) {
    const std::vector<headless::ScriptLine> lines{{1, "key Enter a Ctrl+F2"},
                                                  {2, "text  è due"},
                                                  {3, "wait 86400000"},
                                                  {4, "mouse -32768 32767 7"},
                                                  {5, ""},
                                                  {6, "end"},
                                                  {7, "end 0"},
                                                  {8, "expect 25 80 x"},
                                                  {9, "adapter off"},
                                                  {10, "unplug 2"}};
    std::vector<headless::Command> commands;
    std::string error;
    ASSERT_TRUE(headless::parseScript(lines, commands, error)) << error;
    ASSERT_EQ(commands.size(), 9u);
    // Three words become four bytes: Enter is 13, and Ctrl+F2 is an extended key, sent as 0
    // followed by its scan code 95.
    EXPECT_EQ(commands[0].keys, (std::vector<std::uint8_t>{13, 'a', 0, 95}));
    // The two UTF-8 bytes of è become the single code page 437 byte 0x8A.
    EXPECT_EQ(commands[1].text, std::string(" \x8a due"));  // the blank after the first one stays
    EXPECT_EQ(commands[2].numbers, (std::vector<std::int64_t>{86400000}));
    EXPECT_EQ(commands[3].numbers, (std::vector<std::int64_t>{-32768, 32767, 7}));
    // A bare "end" and "end 0" must stay distinguishable, and since 0 is itself a valid code, the
    // flag tells them apart rather than the number.
    EXPECT_FALSE(commands[4].hasOptionalNumber);
    EXPECT_TRUE(commands[5].hasOptionalNumber);
    EXPECT_EQ(commands[6].line->number, 8);
    // "off" is stored as the number 0, in the same list that holds the numeric arguments.
    EXPECT_EQ(commands[7].numbers, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(commands[8].numbers, (std::vector<std::int64_t>{2}));
}

}  // namespace
