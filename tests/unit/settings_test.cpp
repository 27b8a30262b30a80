/*
 * Checks how typed text becomes a number and how the settings dialogs use it. The dialog tests set
 * the shared settings, queue all the keys first and then call the dialog, which takes its input
 * from that queue. Afterwards they read the settings, the text left on the screen and the keys
 * still waiting. A line that is refused makes the dialog ask again, so each typing must end in an
 * accepted line, an empty one or Esc.
 */
#include <climits>

#include "disk/clear_memory.h"
#include "list/question_list.h"
#include "settings/settings_dialogs.h"
#include "test_support.h"

namespace {

struct NumberCase {
    std::string text;
    std::int32_t value;
    // 0 where the whole text is accepted. Otherwise the position, counted from 1, of the character
    // that stops the conversion, or one past the end where the text stops too soon: 3 for "12a", 2
    // for "-". The value is then 0.
    int errorPos;
};

TEST(ConvertNumber, AcceptedAndRefusedTexts) {
    // The overflow rows stop at the digit that no longer fits: 214748364 still does, a further 8
    // does not, hence position 10. Hexadecimal has the same limit, so $80000000 is refused and
    // does not turn negative.
    const NumberCase cases[] = {
        {"15", 15, 0},
        {"   15", 15, 0},  // leading blanks are skipped
        {"+7", 7, 0},
        {"-3", -3, 0},
        {"$0A", 10, 0},  // hexadecimal, either case
        {"$0a", 10, 0},
        {"$fF", 255, 0},
        {"-$10", -16, 0},
        {"007", 7, 0},
        {"2147483647", INT32_MAX, 0},
        {"-2147483648", INT32_MIN, 0},
        {"$7FFFFFFF", INT32_MAX, 0},
        {"", 0, 1},  // empty: the callers leave
        {"12a", 0, 3},
        {"12 ", 0, 3},  // nothing may follow
        {"1 2", 0, 2},
        {"a", 0, 1},
        {"-", 0, 2},
        {"   ", 0, 4},
        {"$", 0, 2},
        {"$G", 0, 2},
        {"+-1", 0, 2},
        {"1.5", 0, 2},
        {"2147483648", 0, 10},  // the digit that overflows
        {"-2147483649", 0, 11},
        {"$80000000", 0, 9},
        {"99999999999999999999", 0, 10},
    };
    for (const NumberCase& c : cases) {
        // No row expects -1, so a result that convertNumber() left unset fails the test.
        std::int32_t value = -1;
        int errorPos = -1;
        convertNumber(c.text, value, errorPos);
        EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        EXPECT_EQ(errorPos, c.errorPos) << "'" << c.text << "'";
    }
}

class Dialogs : public FreshPc {
  protected:
    void SetUp() override {
        FreshPc::SetUp();
        clearMemory();
    }
    // Types each line followed by Enter.
    static void lines(std::initializer_list<std::string_view> typed) {
        // An empty string types Enter alone, which is how the tests leave a dialog without a new
        // value.
        for (const std::string_view line : typed) {
            for (const char c : line) hostinput::typeAhead(static_cast<std::uint8_t>(c));
            hostinput::typeAhead(key::Enter);
        }
    }
};

TEST_F(Dialogs, AnswerTimeTakesOneToNinetyNineSeconds) {
    struct Case {
        std::vector<std::string_view> typed;
        std::uint16_t expected;
    };
    // Times are kept in hundredths of a second: 15 typed gives 1500.
    const Case cases[] = {
        {{"15"}, 1500},
        {{""}, 2000},                                  // an empty line leaves it as it was
        {{"0", "100", "-5", "12x", "12 ", ""}, 2000},  // refused, then left empty
        {{"0", "99"}, 9900},
        {{"  3"}, 300},
        {{"$0A"}, 1000},
        {{"1"}, 100},
    };
    for (const Case& c : cases) {
        answerTime = 2000;
        hostinput::clearKeyboard();
        for (const auto t : c.typed) lines({t});
        askAnswerTime();
        EXPECT_EQ(answerTime, c.expected) << c.typed.front();
        // Nothing may be left over: had the dialog accepted "0" or left at it, the lines after it
        // would still be waiting.
        EXPECT_TRUE(hostinput::keyboardIdle()) << c.typed.front();
    }
}

TEST_F(Dialogs, AnswerTimeScreen) {
    // 15.5 seconds, to show that the part below a second is cut off and not rounded: the box says
    // 15.
    answerTime = 1550;
    lines({"abc", ""});
    askAnswerTime();
    // Box (40,10)-(74,20): title over the frame, the current whole seconds.
    EXPECT_EQ(textAt(41, 10, 33), "╔═══════════════════════════════╗");
    EXPECT_EQ(textAt(41, 11, 33), "║  M O D I F I C A   T E M P O  ║");
    EXPECT_EQ(textAt(43, 13, 29), "Inserisci il tempo massimo di");
    EXPECT_EQ(textAt(44, 14, 26), "risposta per ogni domanda:");
    EXPECT_EQ(textAt(45, 15, 23), "(in SECONDI tra 1 a 99)");
    EXPECT_EQ(textAt(40, 16, 21), "│         Attuale:15 ");
    // The field was drawn afresh for the second attempt: ">" and 19 blanks.
    EXPECT_EQ(textAt(54, 18, 20), ">" + std::string(19, ' '));
    EXPECT_EQ(bios::cursorType(), bios::CursorHidden);
}

TEST_F(Dialogs, QuestionCountLowersAskCountOnly) {
    questionCount = 20;
    askCount = 10;
    // 181 and 0 lie just outside the range and are refused. The 5 is below askCount, which has to
    // come down from 10 with it.
    lines({"181", "0", "5"});
    askQuestionCount();
    EXPECT_EQ(questionCount, 5);
    EXPECT_EQ(askCount, 5);
    EXPECT_EQ(textAt(40, 15, 28), "│       (Numero tra 1 e 180)");
    EXPECT_EQ(textAt(40, 16, 20), "│         Attuale:20");
    lines({"180"});
    askQuestionCount();
    EXPECT_EQ(questionCount, 180);
    EXPECT_EQ(askCount, 5);  // raising the count does not raise askCount
}

TEST_F(Dialogs, QuestionsPerGameIsBoundByTheList) {
    questionCount = 12;
    askCount = 3;
    lines({"13", "12"});
    askQuestionsPerGame();
    EXPECT_EQ(askCount, 12);
    EXPECT_EQ(textAt(41, 11, 33), "║  N . D O M .   D A   F A R E  ║");
    EXPECT_EQ(textAt(40, 15, 27), "│       (Numero tra 1 e 12)");
    // Still the old value, though askCount is 12 by now: the box shows what was in force when the
    // number was asked for.
    EXPECT_EQ(textAt(40, 16, 20), "│         Attuale:3 ");

    // An empty list (a file without questions): only an empty line leaves.
    questionCount = 0;
    // Above the empty list's count of 0, yet leaving with an empty line must not correct it.
    askCount = 4;
    lines({"1", "0", ""});
    askQuestionsPerGame();
    EXPECT_EQ(askCount, 4);
    EXPECT_TRUE(hostinput::keyboardIdle());
}

// Esc leaves each dialog as an empty line does, whatever was typed before it
// (a refused number too), and reads nothing after it.
TEST_F(Dialogs, EscLeavesEachDialogUnchanged) {
    const std::pair<std::string_view, void (*)()> dialogs[] = {
        {"answer time", askAnswerTime},
        {"questions in the list", askQuestionCount},
        {"questions per game", askQuestionsPerGame},
    };
    // Names of single keys, not lines. The 5 and the 7 would be valid in all three dialogs, so
    // taking one over despite Esc would change a setting.
    const std::vector<std::vector<std::string_view>> typings = {
        {"Esc"},
        {"5", "Esc"},
        {"0", "Enter", "7", "Esc"},
    };
    for (const auto& [name, ask] : dialogs) {
        for (const auto& typed : typings) {
            answerTime = 2000;
            questionCount = 20;
            askCount = 10;
            hostinput::clearKeyboard();
            for (const std::string_view k : typed) keys({k});
            keys({"Enter"});  // the next screen's key
            ask();
            const std::string what = std::string(name) + " after " + std::string(typed.front());
            EXPECT_EQ(answerTime, 2000) << what;
            EXPECT_EQ(questionCount, 20) << what;
            EXPECT_EQ(askCount, 10) << what;
            // The one key left is the Enter typed last. None would mean that the dialog read past
            // Esc, more that it returned before reaching it.
            EXPECT_EQ(hostinput::keysWaiting(), 1u) << what;
        }
    }
}

TEST_F(Dialogs, LongInputIsKeptWholeAndReadFromItsFirstThirtyCharacters) {
    struct Case {
        std::string name;
        std::string typed;  // \b is Backspace
        std::uint16_t expected;
    };
    // In the third row 32 characters are typed and 30 taken back, which leaves "12". Had only the
    // first 30 been kept, the Backspaces would have emptied the line and the time would have
    // stayed 2000.
    const Case cases[] = {
        {"35 digits: the first 30 are too large", std::string(35, '1') + "\n7", 700},
        {"what follows the 30th is not read", std::string(29, ' ') + "7abc", 700},
        {"Backspace takes back the last typed", "12" + std::string(30, 'x') + std::string(30, '\b'),
         1200},
        {"Backspace takes back all of a long line",
         std::string(40, '9') + std::string(40, '\b') + "5", 500},
    };
    for (const Case& c : cases) {
        answerTime = 2000;
        hostinput::clearKeyboard();
        for (const char ch : c.typed)
            hostinput::typeAhead(ch == '\n' ? key::Enter : static_cast<std::uint8_t>(ch));
        // Only the Enter that ends the text typed so far.
        lines({""});
        askAnswerTime();
        EXPECT_EQ(answerTime, c.expected) << c.name;
    }
}

TEST_F(Dialogs, NewListKeepsTheSettingsAndAsksForItsSize) {
    // The old count and askCount both exceed the new size of 4, so both must change, while the
    // answer time has to outlive the clearing of the questions and the file name.
    questionCount = 30;
    askCount = 10;
    answerTime = 3000;
    questions[1].text.assign("vecchia");
    listFileName = "A:\\OLD.ZMO";
    // "Crea Elenco Nuovo", yes, a size of 4, then Esc out of the editor and the menu.
    keys({"2", "Enter", "s"});
    lines({"4"});
    keys({"Esc", "Esc"});
    questionsMenu();
    EXPECT_EQ(questionCount, 4);
    EXPECT_EQ(askCount, 4);
    EXPECT_EQ(answerTime, 3000);
    EXPECT_TRUE(questions[1].text.empty());
    EXPECT_EQ(listFileName, "");
    EXPECT_TRUE(hostinput::keyboardIdle());

    // Answered no, nothing is cleared.
    questions[1].text.assign("tenuta");
    // After the "n" the menu goes on reading, so it gets 3 and Enter as well, and both must be
    // used up when it returns.
    keys({"2", "Enter", "n", "3", "Enter"});
    questionsMenu();
    EXPECT_EQ(questions[1].text.str(), "tenuta");
    EXPECT_TRUE(hostinput::keyboardIdle());
}

}  // namespace
