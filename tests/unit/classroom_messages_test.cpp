// The pages' messages: what is read into which request, and a table of
// malformed ones, each refused.
#include <gtest/gtest.h>

#include "classroom/messages.h"

namespace {

using namespace classroom;

// Each result is asserted ok before std::get, which throws when the variant holds another request
// type; the assertion stops the test with the parser's own reason instead.
TEST(ClassMessages, EachTypeIsReadIntoItsRequest) {
    const ParsedMessage join = parseMessage(R"({"type":"join","pin":"482913","name":"Anna"})");
    ASSERT_TRUE(join.ok) << join.problem;
    EXPECT_EQ(std::get<JoinRequest>(join.request).pin, "482913");
    EXPECT_EQ(std::get<JoinRequest>(join.request).name, "Anna");
    // The type comes second here, so the parser may not count on the order of the fields.
    const ParsedMessage answer = parseMessage(R"({"choice":3,"type":"answer","question":12})");
    ASSERT_TRUE(answer.ok) << answer.problem;
    EXPECT_EQ(std::get<AnswerRequest>(answer.request).question, 12);
    EXPECT_EQ(std::get<AnswerRequest>(answer.request).choice, 3);
    // A token of 32 hexadecimal digits is accepted. Only the acceptance is checked, not the
    // request it is read into.
    const ParsedMessage rejoin =
        parseMessage(R"({"type":"rejoin","token":"0123456789abcdef0123456789abcdef"})");
    ASSERT_TRUE(rejoin.ok) << rejoin.problem;
    struct Case {
        const char* text;
        Command command;
        int player;
    };
    // clang-format off
    const Case commands[] = {
        {R"({"type":"hello","secret":"s"})",               Command::Hello,   0},
        {R"({"type":"start","secret":"s"})",               Command::Start,   0},
        {R"({"type":"next","secret":"s"})",                Command::Next,    0},
        {R"({"type":"new-game","secret":"s"})",            Command::NewGame, 0},
        {R"({"type":"remove","secret":"s","player":42})",  Command::Remove,  42},
    };
    // clang-format on
    for (const Case& c : commands) {
        const ParsedMessage m = parseMessage(c.text);
        ASSERT_TRUE(m.ok) << c.text << ": " << m.problem;
        const auto& request = std::get<TeacherRequest>(m.request);
        EXPECT_EQ(request.command, c.command) << c.text;
        EXPECT_EQ(request.secret, "s");
        // The four commands that carry no player must leave it at 0, a value that a remove message
        // may not send itself.
        EXPECT_EQ(request.player, c.player);
    }
}

// The limits are tried just outside: choices 0 and 4 around 1 to 3, questions 0 and 181, a token
// of 31 characters, a secret of 65. The value 18446744073709551615 is 2^64 - 1, which becomes -1
// in a signed 64-bit integer, so it must not slip through by conversion. The same goes for 2.5 and
// true, which a lenient reader could turn into the valid choices 2 and 1.
TEST(ClassMessages, MalformedMessagesAreRefused) {
    // The name alone fills MaxMessageBytes, so with the JSON around it the whole message is over
    // the limit.
    const std::string tooLong =
        R"({"type":"join","pin":"1","name":")" + std::string(MaxMessageBytes, 'a') + R"("})";
    // The brackets balance, so this is well-formed JSON 300 levels deep, and it must be refused
    // without exhausting the stack.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // clang-format off
    const std::string cases[] = {
        "",
        "ciao",
        "[]",
        "42",
        R"("join")",
        "{}",
        R"({"type":1})",
        R"({"type":"dance"})",
        R"({"type":"join","pin":"1"})",                                  // no name
        R"({"type":"join","pin":482913,"name":"Anna"})",                 // a number for a text
        R"({"type":"join","pin":"1","name":"Anna","admin":true})",       // a field too many
        R"({"type":"join","pin":"","name":"Anna"})",
        R"({"type":"join","pin":"12345678901234567","name":"Anna"})",
        R"({"type":"join","pin":"1","name":")" + std::string(65, 'a') + R"("})",
        R"({"type":"join","pin":"1","name":"Bad \xC3("})",               // not UTF-8
        R"({"type":"answer","question":1,"choice":0})",
        R"({"type":"answer","question":1,"choice":4})",
        R"({"type":"answer","question":1,"choice":"2"})",
        R"({"type":"answer","question":1,"choice":2.5})",
        R"({"type":"answer","question":1,"choice":true})",
        R"({"type":"answer","question":0,"choice":1})",
        R"({"type":"answer","question":181,"choice":1})",
        R"({"type":"answer","question":-1,"choice":1})",
        R"({"type":"answer","question":18446744073709551615,"choice":1})",
        R"({"type":"answer","choice":1})",
        R"({"type":"rejoin","token":"0123456789abcdef0123456789abcde"})",
        R"({"type":"rejoin","token":null})",
        R"({"type":"hello"})",
        R"({"type":"hello","secret":""})",
        R"({"type":"hello","secret":")" + std::string(65, 'a') + R"("})",
        R"({"type":"start","secret":["s"]})",
        R"({"type":"remove","secret":"s"})",
        R"({"type":"remove","secret":"s","player":0})",
        R"({"type":"remove","secret":"s","player":"7"})",
        R"({"type":"hello","secret":"s"} trailing)",
        R"({"type":"hello","secret":"s")",
        tooLong,
        deep,
    };
    // clang-format on
    for (const std::string& text : cases) {
        const ParsedMessage m = parseMessage(text);
        EXPECT_FALSE(m.ok) << text;
        // A refusal must also say why; ok being false is not enough.
        EXPECT_FALSE(m.problem.empty()) << text;
    }
}

}  // namespace
