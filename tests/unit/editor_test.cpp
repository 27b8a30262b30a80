#include "editor/editor.h"

#include "disk/clear_memory.h"
#include "list/question_list.h"
#include "test_support.h"

namespace {

class Editor : public FreshPc {
  protected:
    void SetUp() override {
        FreshPc::SetUp();
        clearMemory();
        resetTones();
    }
    // Queues the keys (names, or "text:..." for typed characters), then Esc,
    // and runs the editor to its end.
    static void edit(std::initializer_list<std::string_view> names) {
        for (const std::string_view n : names) {
            if (n.substr(0, 5) == "text:") {
                for (const char c : cp437::fromUtf8(n.substr(5)))
                    hostinput::typeAhead(static_cast<std::uint8_t>(c));
            } else {
                ASSERT_TRUE(hostinput::typeAheadNamed(n)) << n;
            }
        }
        hostinput::typeAhead(key::Esc);
        editQuestions();
        ASSERT_TRUE(hostinput::keyboardIdle());
    }
    // The beeps, without the key clicks (which take no time of their own).
    static std::vector<Beep> soundedBeeps() {
        std::vector<Beep> out;
        for (const Beep& b : beeps())
            if (b.lengthMs > 0) out.push_back(b);
        return out;
    }
    static std::string text(int n) { return cp437::toUtf8(questions[n].text.view()); }
    static std::string answer(int n, int i) {
        return cp437::toUtf8(questions[n].answers[i - 1].view());
    }
};

const std::string alphabet255 = [] {
    std::string s;
    for (int i = 0; i < 255; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}();

TEST_F(Editor, TypesIntoTheFourFieldsAndSetsTheCorrectAnswer) {
    edit({"text:Capitale d'Italia?", "Down", "text:Roma", "Down", "text:Milano", "Down",
          "text:Torino", "Down", "1"});
    EXPECT_EQ(text(1), "Capitale d'Italia?");
    EXPECT_EQ(answer(1, 1), "Roma");
    EXPECT_EQ(answer(1, 2), "Milano");
    EXPECT_EQ(answer(1, 3), "Torino");
    EXPECT_EQ(questions[1].correctAnswer, 1);
    EXPECT_TRUE(soundedBeeps().empty());
}

TEST_F(Editor, AccentedLettersAndSignsAreTypable) {
    edit({"text:perché è così? ±½░▒▓αΣ"});
    EXPECT_EQ(text(1), "perché è così? ±½░▒▓αΣ");
}

TEST_F(Editor, RefusedKeysBeepAndChangeNothing) {
    struct Case {
        std::vector<std::string_view> keys;
    };
    // Frame characters (179-223), 127, 255, F1, PgUp, Tab: each one beeps 2000 Hz 300 ms.
    const std::uint8_t refusedCodes[] = {127, 179, 186, 200, 223, 255, key::Tab};
    for (const std::uint8_t code : refusedCodes) hostinput::typeAhead(code);
    hostinput::typeAheadNamed("F1");
    hostinput::typeAheadNamed("PgUp");
    hostinput::typeAheadNamed("Ins");
    edit({"a"});
    EXPECT_EQ(text(1), "a");
    EXPECT_EQ(soundedBeeps(), std::vector<Beep>(10, Beep{2000, 300}));
}

TEST_F(Editor, KeyClickOnEveryAcceptedKey) {
    edit({"a"});
    // a and Esc: 100 Hz then 200 Hz, lasting only as long as the redraw of a cell.
    EXPECT_EQ(beeps(), (std::vector<Beep>{{100, 0}, {200, 0}, {100, 0}, {200, 0}}));
    resetTones();
    soundOn = false;
    edit({"b", "F1"});
    EXPECT_TRUE(beeps().empty());
}

TEST_F(Editor, EditingKeysInTheText) {
    struct Case {
        std::string start;
        std::vector<std::string_view> keys;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", {"End", "x"}, "abcx"},
        {"abc", {"Right", "x"}, "axbc"},
        {"abc",
         {"Right", "Right", "Right", "Right", "Right", "x"},
         "abcx"},  // Right stops after the end
        {"abc", {"End", "Home", "x"}, "xabc"},
        {"abc", {"Left", "x"}, "xabc"},
        {"abc", {"End", "Backspace", "Backspace"}, "a"},
        {"abc", {"Backspace", "Backspace"}, "abc"},  // nothing before position 1
        {"uno due", {"End", "Ctrl+Left", "x"}, "uno xdue"},
        {"uno due", {"Ctrl+Right", "x"}, "uno xdue"},
        {"uno due", {"Ctrl+Right", "Ctrl+Right", "x"}, "uno duxe"},  // the last character
        {" abc", {"End", "Ctrl+Left", "x"}, " xabc"},
    };
    for (const Case& c : cases) {
        clearQuestion(questions[1]);
        questions[1].text.assign(c.start);
        hostinput::clearKeyboard();
        for (const auto k : c.keys) hostinput::typeAheadNamed(k);
        edit({});
        EXPECT_EQ(text(1), c.expected) << c.start << " / " << c.keys.back();
    }
}

TEST_F(Editor, EnterInsertsUpToEightLineBreaks) {
    questions[1].text.assign("ab");
    edit({"Right", "Enter", "Enter"});
    EXPECT_EQ(text(1), "a║║b");
    EXPECT_TRUE(soundedBeeps().empty());

    // Eight marks already: the ninth beeps 1000 Hz; Enter in an answer beeps 2000 Hz.
    resetTones();
    questions[1].text.assign("1║2║3║4║5║6║7║8║9"_cp);
    edit({"Enter", "Down", "Enter"});
    EXPECT_EQ(countChar(questions[1].text.view(), LineBreakMark), 8);
    EXPECT_EQ(soundedBeeps(), (std::vector<Beep>{{1000, 200}, {2000, 200}}));

    // Backspace counts the marks again: one removed, one may be added.
    resetTones();
    edit({"Right", "Right", "Backspace", "Enter"});
    EXPECT_EQ(text(1), "1║2║3║4║5║6║7║8║9");
    EXPECT_TRUE(soundedBeeps().empty());
}

// The eight marks allowed are the marks the text holds: an Enter that adds
// none to a full text, or a key that pushes a mark out at its end, leaves
// room for another one.
TEST_F(Editor, AFullTextCountsOnlyTheMarksItHolds) {
    const std::string eightMarks = [] {  // 255 characters ending in the eighth mark
        std::string s = alphabet255.substr(0, 247);
        for (int i = 0; i < 8; ++i) s += "║";
        return cp437::toUtf8(cp437::fromUtf8(s));
    }();
    struct Case {
        std::string name;
        std::string start;
        std::vector<std::string_view> keys;
        std::string expected;
    };
    const Case cases[] = {
        {"Enters after the end add nothing",
         alphabet255,
         {"End", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Home",
          "Enter"},
         "║" + alphabet255.substr(0, 254)},
        {"a typed key pushes the eighth mark out",
         eightMarks,
         {"x", "Enter"},
         "x║" + eightMarks.substr(0, eightMarks.size() - 2 * 3)},
        {"an Enter that pushes a mark out",
         cp437::toUtf8(cp437::fromUtf8(alphabet255.substr(0, 254) + "║")),
         {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"},
         "║║║║║║║║" + alphabet255.substr(0, 247)},
    };
    for (const Case& c : cases) {
        clearQuestion(questions[1]);
        questions[1].text.assign(cp437::fromUtf8(c.start));
        resetTones();
        hostinput::clearKeyboard();
        for (const auto k : c.keys) hostinput::typeAheadNamed(k);
        edit({});
        EXPECT_EQ(text(1), c.expected) << c.name;
        EXPECT_TRUE(soundedBeeps().empty()) << c.name;  // no "maximum" beep
    }
}

TEST_F(Editor, FullTextLosesItsLastCharacter) {
    questions[1].text.assign(alphabet255);
    edit({"X"});  // at position 1: inserted, the last character dropped
    EXPECT_EQ(text(1), "X" + alphabet255.substr(0, 254));

    questions[1].text.assign(alphabet255);
    edit({"End", "X", "Y"});  // after the end: lost, no beep
    EXPECT_EQ(text(1), alphabet255);
    EXPECT_TRUE(soundedBeeps().empty());

    // Typed past the end, the cursor runs on (its cell shows ▒); Backspace there
    // deletes the last character.
    edit({"End", "X", "Y", "Z", "Backspace"});
    EXPECT_EQ(text(1), alphabet255.substr(0, 254));
}

TEST_F(Editor, CursorPastTheEndOfAFullTextShowsTheMark) {
    questions[1].text.assign(alphabet255);
    keys({"End", "X", "Y"});
    StepHost host({[] {
                       // Position 258: column ((258 + 6) mod 80) + 1, row ((258 + 6) div 80) + 3.
                       EXPECT_EQ(textAt(25, 6, 1), "▒");
                       EXPECT_EQ(attrAt(25, 6), 0x4E);  // charColour2 on videoColour2
                       EXPECT_EQ(crt::screenCursorX(), 25);
                       EXPECT_EQ(crt::screenCursorY(), 6);
                       keys({"Left"});  // any cursor key brings it back to 256
                   },
                   [] {
                       EXPECT_EQ(textAt(23, 6, 1), "▒");
                       EXPECT_EQ(crt::screenCursorX(), 23);
                       keys({"Esc"});
                   }});
    editQuestions();
    EXPECT_TRUE(host.finished());
}

TEST_F(Editor, TypingPastAFullTextStopsAtTheEndOfRowSix) {
    questions[1].text.assign(alphabet255);
    hostinput::typeAheadNamed("End");
    for (int i = 0; i < 100; ++i) hostinput::typeAhead('x');
    keys({"Backspace"});
    StepHost host({[] {
        // Stopped on the last cell of row 6 (position 313), then one back.
        EXPECT_EQ(crt::screenCursorX(), 79);
        EXPECT_EQ(crt::screenCursorY(), 6);
        EXPECT_EQ(textAt(1, 7, 80), std::string(80, ' '));
        keys({"Esc"});
    }});
    editQuestions();
    EXPECT_EQ(text(1), alphabet255.substr(0, 254));
}

TEST_F(Editor, AnswersHoldThirtyCharacters) {
    questions[1].answers[0].assign("123456789012345678901234567890");
    edit({"Down", "x", "End", "y"});
    EXPECT_EQ(answer(1, 1), "123456789012345678901234567890");
    EXPECT_EQ(soundedBeeps(), (std::vector<Beep>{{2000, 300}, {2000, 300}}));
}

TEST_F(Editor, CorrectAnswerFieldTakesOneToThree) {
    edit({"Up", "0", "4", "a", "3", "Right", "2"});
    EXPECT_EQ(questions[1].correctAnswer, 2);
    EXPECT_EQ(soundedBeeps(), std::vector<Beep>(3, Beep{2000, 300}));
    EXPECT_EQ(text(1), "");
}

TEST_F(Editor, UpAndDownWrapAndClampTheCursor) {
    questions[1].text.assign("lungo testo");
    questions[1].answers[0].assign("ab");
    questions[1].answers[2].assign("cd");
    // From the end of the text down to answer 1: the cursor is put after its
    // last character. Up from the text is the correct answer (position 1),
    // and up again answer 3, where the cursor stays on 1.
    edit({"End", "Down", "x", "Up", "Up", "Up", "y"});
    EXPECT_EQ(answer(1, 1), "abx");
    EXPECT_EQ(answer(1, 3), "ycd");
    // Down from the correct-answer field is the text again.
    edit({"Up", "Down", "y"});
    EXPECT_EQ(text(1), "ylungo testo");
}

TEST_F(Editor, MovingBetweenQuestions) {
    questionCount = 3;
    // F9 on question 1 beeps 150 Hz 200 ms and keeps the field and the cursor.
    questions[1].text.assign("abc");
    edit({"Right", "Right", "F9", "x"});
    EXPECT_EQ(text(1), "abxc");
    EXPECT_EQ(soundedBeeps(), (std::vector<Beep>{{150, 200}}));

    // F10 moves on with field 1, position 1; past questionCount it beeps.
    resetTones();
    edit({"Down", "F10", "a", "F10", "b", "F10", "c", "F9", "d"});
    EXPECT_EQ(text(2), "da");
    EXPECT_EQ(text(3), "bc");  // the cursor kept its place after the beep
    EXPECT_EQ(soundedBeeps(), (std::vector<Beep>{{150, 200}}));
    EXPECT_EQ(answer(1, 1), "");
}

TEST_F(Editor, ScreenLayout) {
    questionCount = 2;
    questions[2].text.assign(alphabet255);
    questions[2].answers[1].assign("seconda");
    questions[2].correctAnswer = 2;
    keys({"F10"});
    StepHost host(
        {[] {
             EXPECT_EQ(textAt(1, 1, 19), "  DOMANDA NUMERO: 2");
             EXPECT_EQ(attrAt(19, 1), 0x70);  // the number in videoColour1 on charColour1
             EXPECT_EQ(attrAt(3, 1), 0x4F);
             EXPECT_EQ(textAt(1, 3, 7), "Testo: ");
             // The text runs over the right edge: 73 + 80 + 80 + 22 characters.
             EXPECT_EQ(crt::rowText(3).substr(7), alphabet255.substr(1, 72).insert(0, 1, 'a'));
             EXPECT_EQ(crt::rowText(4), alphabet255.substr(73, 80));
             EXPECT_EQ(crt::rowText(5), alphabet255.substr(153, 80));
             EXPECT_EQ(crt::rowText(6).substr(0, 23), alphabet255.substr(233, 22) + " ");
             EXPECT_EQ(attrAt(22, 6), 0x70);
             EXPECT_EQ(attrAt(23, 6), 0x4F);
             EXPECT_EQ(textAt(1, 8, 13), "Risposta  1: ");
             EXPECT_EQ(textAt(1, 9, 20), "Risposta  2: seconda");
             EXPECT_EQ(textAt(1, 11, 20), "Risposta Corretta: 2");
             // The cursor cell: the text's first character in charColour2 on videoColour2.
             EXPECT_EQ(attrAt(8, 3), 0x4E);
             EXPECT_EQ(bios::cursorType(), bios::CursorBlock);
             // Empty answers show nothing but their label; the key help below.
             EXPECT_EQ(textAt(12, 18, 58),
                       "Tasti: Cursore - sposta cursore (Home,End,Ctrl+Left/Right)");
             EXPECT_EQ(textAt(1, 23, 31), "  Tasti Speciali: Enter (max:8)");
             EXPECT_EQ(
                 textAt(1, 25, 77),
                 "    Tasti di I/O: F2=Salva domande; ^F2=Salva come..; F3=Accoda a Dom Attuali");
             EXPECT_EQ(attrAt(12, 18), 0x4E);
             keys({"Down"});
         },
         [] {
             // An empty answer: the cursor cell shows ░.
             EXPECT_EQ(textAt(14, 8, 1), "░");
             keys({"Esc"});
         }});
    editQuestions();
    EXPECT_TRUE(host.finished());
}

TEST_F(Editor, CopySwapAndEmpty) {
    questionCount = 4;
    for (int n = 1; n <= 4; ++n) {
        questions[n].text.assign("domanda " + std::to_string(n));
        questions[n].correctAnswer = static_cast<std::uint8_t>(n % 3 + 1);
    }
    // Characters beyond the length are copied too: the record is copied exactly.
    questions[1].answers[0].assign("stale");
    questions[1].answers[0].length = 2;

    // Copy question 1 onto 3: source 1 (Enter), destination 1 + 2 (F10 F10 Enter).
    edit({"Ctrl+C", "Enter", "F10", "F10", "Enter", "x"});
    EXPECT_EQ(text(3), "xdomanda 1");  // question 3 became current
    EXPECT_EQ(std::string(questions[3].answers[0].chars, 5), "stale");
    EXPECT_EQ(questions[3].correctAnswer, questions[1].correctAnswer);
    EXPECT_EQ(soundedBeeps(), (std::vector<Beep>{{150, 100}}));

    // Swap 2 and 4, chosen with the letters D (up) and C (down) as well.
    edit({"F10", "Ctrl+S", "Space", "D", "D", "D", "C", "D", "Enter", "y"});
    EXPECT_EQ(text(2), "domanda 4");
    EXPECT_EQ(text(4), "ydomanda 2");

    // Empty question 3: no confirmation; it becomes current.
    edit({"Ctrl+E", "F10", "F10", "Enter", "z"});
    EXPECT_EQ(text(3), "z");
    EXPECT_EQ(questions[3].correctAnswer, 0);
    EXPECT_EQ(std::string(questions[3].answers[0].chars, 30), std::string(30, ' '));

    // The number stays within 1..questionCount.
    edit({"Ctrl+C", "F9", "F9", "Enter", "F10", "F10", "F10", "F10", "F10", "Enter"});
    EXPECT_EQ(text(4), "domanda 1");
}

TEST_F(Editor, EscapeInANumberPromptChangesNothing) {
    questionCount = 3;
    questions[1].text.assign("uno");
    questions[2].text.assign("due");
    edit({"F10", "Ctrl+C", "Esc", "a"});
    edit({"F10", "Ctrl+S", "F10", "Enter", "Esc", "b"});
    edit({"F10", "Ctrl+E", "Esc", "c"});
    EXPECT_EQ(text(1), "uno");
    EXPECT_EQ(text(2), "cbadue");  // question 2 stayed current every time
    EXPECT_EQ(text(3), "");
}

TEST_F(Editor, BlockBoxAndPreview) {
    questionCount = 3;
    questions[2].text.assign("anteprima");
    keys({"Ctrl+C", "F10"});
    StepHost host({[] {
                       EXPECT_EQ(textAt(27, 18, 32), "COPIA: Destinazione ◄── Sorgente");
                       EXPECT_EQ(textAt(20, 20, 38), "Numero Domanda Da Copiare (sorgente): ");
                       EXPECT_EQ(textAt(58, 20, 3), "  2");
                       EXPECT_EQ(attrAt(58, 20), 0x5F);  // charColour1 on videoColour3
                       EXPECT_EQ(attrAt(20, 20), 0x5E);  // charColour2 on videoColour3
                       // The question being chosen is shown above.
                       EXPECT_EQ(textAt(1, 1, 19), "  DOMANDA NUMERO: 2");
                       EXPECT_EQ(textAt(8, 3, 9), "anteprima");
                       keys({"Esc"});
                   },
                   [] {
                       // Back: the key help over the box, question 1 again.
                       EXPECT_EQ(textAt(1, 1, 19), "  DOMANDA NUMERO: 1");
                       EXPECT_EQ(textAt(12, 18, 6), "Tasti:");
                       EXPECT_EQ(textAt(16, 20, 7), std::string(7, ' '));
                       EXPECT_EQ(textAt(58, 20, 13), std::string(13, ' '));
                       keys({"Esc"});
                   }});
    editQuestions();
    EXPECT_TRUE(host.finished());
}

TEST_F(Editor, EmptyListOpensWithOneQuestion) {
    questionCount = 0;
    askCount = 5;
    edit({"F10", "F9", "a", "Ctrl+C", "F10", "Enter", "Enter"});
    EXPECT_EQ(questionCount, 1);
    EXPECT_EQ(askCount, 1);
    EXPECT_EQ(text(1), "a");
}

}  // namespace
