/*
 * Exercises the check of the question list in memory, from the test of a single question up to the
 * full run with its screens, tones and pauses. The tests share one global list, which the fixture
 * clears before each of them and which they then fill or spoil slot by slot. A screen runs to its
 * end inside one call, so its input is arranged beforehand: keys typed ahead are there as soon as
 * it reads, while an IdleHost step runs once the program has stopped to wait, looks at the screen
 * as it stands and types the key that lets it go on.
 */
#include "settings/list_check.h"

#include "disk/clear_memory.h"
#include "idle_host.h"
#include "list/question_list.h"
#include "test_support.h"

namespace {

class ListCheck : public FreshPc {
  protected:
    // The tone log is emptied last, so that beeps() holds what the test itself brings about and
    // nothing from the set-up.
    void SetUp() override {
        FreshPc::SetUp();
        clearMemory();
        resetTones();
    }
    // Fills what isIncomplete looks at: the text, the answers and a correct answer other than 0.
    // It leaves questionCount alone, so a test can also fill a slot beyond the end of the list.
    static void complete(int n) {
        questions[n].text.assign("testo");
        for (auto& a : questions[n].answers) a.assign("r");
        questions[n].correctAnswer = 1;
    }
    static void completeList(int count) {
        questionCount = static_cast<std::int16_t>(count);
        // Questions are numbered from 1, as on the screen; slot 0 is not filled.
        for (int n = 1; n <= count; ++n) complete(n);
    }
    // Gives the topmost row that holds the text, or 0 when there is none, which cannot be mistaken
    // for a row since they count from 1. The text is converted first because the screen rows are
    // in code page 437, where a box character is one byte and not three.
    static int rowOf(std::string_view utf8) {
        const std::string needle = cp437::fromUtf8(utf8);
        for (int y = 1; y <= 25; ++y)
            if (crt::rowText(y).find(needle) != std::string::npos) return y;
        return 0;
    }
};

TEST_F(ListCheck, IsIncomplete) {
    struct Case {
        const char* what;
        void (*spoil)(Question&);
        bool incomplete;
    };
    const Case cases[] = {
        {"complete", [](Question&) {}, false},
        {"no text", [](Question& q) { q.text.length = 0; }, true},
        {"answer 1", [](Question& q) { q.answers[0].length = 0; }, true},
        {"answer 2", [](Question& q) { q.answers[1].length = 0; }, true},
        {"answer 3", [](Question& q) { q.answers[2].length = 0; }, true},
        {"no correct answer", [](Question& q) { q.correctAnswer = 0; }, true},
        {"blanks count as text", [](Question& q) { q.text.assign("   "); }, false},
    };
    for (const Case& c : cases) {
        // The slot is made whole again for each case, so the fault under test is the only one in
        // it.
        complete(7);
        c.spoil(questions[7]);
        // The last case shows that the length decides, not the content: three blanks are a text.
        EXPECT_EQ(isIncomplete(listInMemory, 7), c.incomplete) << c.what;
    }
}

TEST_F(ListCheck, LastCompleteQuestionSearchesEverySlot) {
    struct Case {
        std::vector<int> completeSlots;
        int expected;
    };
    const Case cases[] = {
        {{}, 0},
        {{1}, 1},
        {{1, 2, 3, 4, 5, 120}, 120},  // left over from an earlier, longer list
        {{180}, 180},
        {{2, 3}, 3},
    };
    for (const Case& c : cases) {
        // Every slot has to be emptied between cases: question 120 or 180 left from an earlier one
        // would be found in place of question 3.
        clearList(listInMemory);
        for (const int n : c.completeSlots) complete(n);
        // The highest complete slot wins, whatever lies below it: {2, 3} gives 3 although question
        // 1 is blank. With no complete question the answer is 0.
        EXPECT_EQ(lastCompleteQuestion(listInMemory), c.expected) << c.completeSlots.size();
    }
}

TEST_F(ListCheck, InformationScreenLines) {
    completeList(5);
    // This slot lies beyond questionCount, which stays 5, so the screen must show two different
    // numbers: 5 as the current count and 120 as the effective one.
    complete(120);
    listFileName = "A:\\TEST.ZMO";
    // An empty date is shown as "Sconosciuta".
    listDate = "";
    IdleHost host({[] {
                       EXPECT_EQ(textAt(35, 2, 12), "INFORMAZIONI");
                       EXPECT_EQ(textAt(30, 3, 22), "SULL'ELENCO DI DOMANDE");
                       EXPECT_EQ(textAt(36, 4, 10), "IN MEMORIA");
                       EXPECT_EQ(crt::rowText(8).substr(0, 49),
                                 std::string(22, ' ') + "         Numero Versione: 5");
                       EXPECT_EQ(textAt(23, 9, 37), "      Nome del Zamo-File: A:\\TEST.ZMO");
                       EXPECT_EQ(textAt(23, 10, 37), "          Creato in Data: Sconosciuta");
                       EXPECT_EQ(textAt(23, 11, 36), "           Dal Programma: ZAMO V5.0 ");
                       EXPECT_EQ(textAt(23, 13, 29), "  Numero Domande Massimo: 180");
                       EXPECT_EQ(textAt(23, 15, 27), "  Numero Domande Attuale: 5");
                       EXPECT_EQ(textAt(23, 17, 29), "Numero Domande Effettivo: 120");
                       EXPECT_EQ(textAt(24, 25, 33), "Premi un tasto per la diagnostica");
                       EXPECT_EQ(attrAt(1, 1), 0x5F);  // charColour1 on videoColour3
                       keys({"x"});
                   },
                   [] {
                       EXPECT_EQ(textAt(37, 2, 8), "DIAGNOSI");
                       EXPECT_EQ(textAt(23, 6, 36), "Tasti: Spazio=pausa;  Esc=interrompe");
                       EXPECT_EQ(textAt(27, 8, 27), "Premi un tasto per iniziare");
                       keys({"x"});
                   },
                   [] {
                       EXPECT_EQ(textAt(17, 10, 44),
                                 "*** NESSUN ERRORE NELLE DOMANDE DA 1 A 5 ***");
                       EXPECT_EQ(textAt(24, 25, 31), "Premi Enter per tornare al menu");
                       keys({"x"});  // only Enter leaves
                   },
                   [] { keys({"Enter"}); }});
    showListInfo();
    // Four steps for three screens: the "x" at the last prompt must leave it waiting, or the step
    // with Enter would never run and this would fail.
    EXPECT_TRUE(host.finished());
}

TEST_F(ListCheck, CompleteListFlashesByOnOneRow) {
    completeList(12);
    // This key answers the prompt that starts the check. The closing Enter comes from the host
    // instead, because the check also reads the keyboard while it runs and could take a second key
    // typed ahead.
    keys({"Enter"});
    IdleHost host({[] { keys({"Enter"}); }});
    checkList();
    // The last header was deleted; the message stands where it was.
    EXPECT_EQ(rowOf("DOMANDA"), 0);
    EXPECT_EQ(textAt(17, 10, 45), "*** NESSUN ERRORE NELLE DOMANDE DA 1 A 12 ***");
    // The speaker buzzed at 100 Hz for every question.
    EXPECT_EQ(beeps(), std::vector<Beep>(12, Beep{100, 0}));
}

TEST_F(ListCheck, IncompleteQuestionLeavesItsBox) {
    completeList(5);
    // Two faults in one question must share one box, under a single header.
    questions[3].answers[1].length = 0;
    questions[3].correctAnswer = 0;
    keys({"Enter"});
    IdleHost host({[] { keys({"Enter"}); }});
    checkList();
    const std::string indent(18, ' ');
    // Questions 1 and 2 are complete and their headers were deleted, so the box of question 3
    // starts on row 10, the first of the column. The 61 cells are the indent of 18 and the box of
    // 43.
    EXPECT_EQ(crt::rowText(10).substr(0, 61),
              indent + cp437::fromUtf8("┌───────────────DOMANDA  3────────────────┐"));
    EXPECT_EQ(textAt(19, 11, 43), "│ Manca la risposta  2                    │");
    EXPECT_EQ(textAt(19, 12, 43), "│ Manca il numero della risposta corretta │");
    EXPECT_EQ(textAt(19, 13, 43), "└─────────────────────────────────────────┘");
    EXPECT_EQ(textAt(27, 14, 24), ">>> ELENCO TERMINATO <<<");
    EXPECT_EQ(rowOf("DOMANDA  5"), 0);
    // One 100 ms beep for the incomplete question, besides the buzz.
    const std::vector<Beep> all = beeps();
    // The whole pair is compared, so the buzz, {100, 0}, is not counted although it has the same
    // pitch.
    EXPECT_EQ(std::count(all.begin(), all.end(), Beep{100, 100}), 1);
}

TEST_F(ListCheck, IncompleteQuestionsPileUpAndScroll) {
    // A blank question has five faults: the text, three answers and the number of the correct one.
    // With its header that makes six rows, so twenty of them need 120 and the screen has to
    // scroll.
    questionCount = 20;  // every question blank: five lines and an empty row each
    keys({"Enter"});
    IdleHost host({[] { keys({"Enter"}); }});
    checkList();
    // The boxes stand one below the other, the screen scrolled.
    EXPECT_EQ(textAt(19, 10, 26), "┌───────────────DOMANDA 19");
    EXPECT_EQ(textAt(19, 15, 43), "│ Manca il numero della risposta corretta │");
    // The header of question 20 follows the last fault of question 19 directly, with no closing
    // line between them. That line comes once, on row 22, after the header on 16 and the faults on
    // 17 to 21.
    EXPECT_EQ(textAt(19, 16, 26), "┌───────────────DOMANDA 20");
    EXPECT_EQ(textAt(19, 17, 30), "│ Manca il testo della domanda");
    EXPECT_EQ(textAt(19, 22, 43), "└─────────────────────────────────────────┘");
    EXPECT_EQ(textAt(27, 23, 24), ">>> ELENCO TERMINATO <<<");
    EXPECT_EQ(textAt(24, 25, 31), "Premi Enter per tornare al menu");
}

TEST_F(ListCheck, SoundOffPacesWithoutTones) {
    questionCount = 3;
    soundOn = false;
    keys({"Enter"});
    IdleHost host({[] { keys({"Enter"}); }});
    const std::int64_t start = pctime::nowMs();
    checkList();
    EXPECT_TRUE(beeps().empty());
    // Three questions at 110 ms each make 330. It is a lower bound, so other waits in the run may
    // add to it.
    EXPECT_GE(pctime::nowMs() - start, 330);
}

TEST_F(ListCheck, EscapeStopsTheCheck) {
    questionCount = 50;
    keys({"Enter", "Esc"});  // typed ahead: the check reads Escape at question 1
    IdleHost host({[] { keys({"Enter"}); }});
    checkList();
    // The step with Enter was needed, so the check waits for a key after an abort too.
    EXPECT_TRUE(host.finished());
    // The row is searched for and then used to check the column, so the test does not depend on
    // how far the check had come.
    const int row = rowOf(">>> OPERAZIONE ABORTITA <<<");
    ASSERT_GT(row, 0);
    EXPECT_EQ(textAt(26, row, 27), ">>> OPERAZIONE ABORTITA <<<");
    EXPECT_EQ(rowOf("└"), 0);  // the column is left without its closing line
    EXPECT_EQ(beeps().back(), (Beep{1000, 1000}));
}

TEST_F(ListCheck, SpaceBarStepsOneQuestionAtATime) {
    questionCount = 4;         // all incomplete
    keys({"Enter", "Space"});  // the space bar is read during question 1
    // A pause is a wait like any other and takes one host step. Three steps therefore stand for
    // the pause after question 1, the pause after question 2 and the prompt at the end.
    IdleHost host({[] {
                       EXPECT_GT(rowOf("DOMANDA  1"), 0);
                       EXPECT_EQ(rowOf("DOMANDA  2"), 0);
                       keys({"Space"});  // one more question, then the next pause
                   },
                   [] {
                       EXPECT_GT(rowOf("DOMANDA  2"), 0);
                       EXPECT_EQ(rowOf("DOMANDA  3"), 0);
                       keys({"x"});  // runs on
                   },
                   [] {
                       EXPECT_GT(rowOf(">>> ELENCO TERMINATO <<<"), 0);
                       keys({"Enter"});
                   }});
    checkList();
    EXPECT_TRUE(host.finished());
    // Question 1 was stepped through without a beep; 2, 3 and 4 ran on.
    const std::vector<Beep> all = beeps();
    // A beep of 100 ms marks an incomplete question, and all four are incomplete, so the missing
    // one belongs to the question that was stepped through.
    EXPECT_EQ(std::count(all.begin(), all.end(), Beep{100, 100}), 3);
}

TEST_F(ListCheck, EmptyListChecksNothing) {
    questionCount = 0;
    keys({"Enter"});
    IdleHost host({[] { keys({"Enter"}); }});
    checkList();
    // With no questions the run still goes through both prompts, and the message gives the range
    // as it stands, from 1 to 0, on the column's first row.
    EXPECT_EQ(rowOf("*** NESSUN ERRORE NELLE DOMANDE DA 1 A 0 ***"), 10);
}

}  // namespace
