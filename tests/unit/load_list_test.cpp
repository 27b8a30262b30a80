#include "disk/load_list.h"

#include <chrono>

#include "disk_fixture.h"

using LoadList = DiskPc;

namespace {

// The row of the picker where name stands, from its name on.
std::string pickerRowFrom(int row, std::size_t length) {
    return cp437::toUtf8(crt::rowText(row).substr(2, length));
}

}  // namespace

TEST_F(LoadList, LoadsTheChosenFile) {
    writeFile("ARTE.ZMO", questionFileBytes(3, "2000", 2, "Arte"));
    writeFile("STORIA.ZMO", questionFileBytes(10, "1500", 5, "Storia"));
    questionCount = 40;
    keys({"e", "s", "Enter"});
    loadList();
    EXPECT_TRUE(hostinput::keyboardIdle());
    EXPECT_EQ(questionCount, 10);
    EXPECT_EQ(askCount, 5);
    EXPECT_EQ(answerTime, 1500);
    EXPECT_EQ(listFileName, "E:\\STORIA.ZMO");
    EXPECT_EQ(listCreator, programBanner);
    EXPECT_EQ(listDate, "Data:  5/ 3/1994");
    EXPECT_EQ(questions[10].text.view(), "Storia 10");
    EXPECT_EQ(questions[11].text.length, 0);  // memory was cleared first
    EXPECT_EQ(pickerRowFrom(3, 35), "STORIA.ZMO:Elenco Domande Caricato!");
    EXPECT_EQ(attrAt(13, 3), (videoColour2 << 4) | charColour1);
    // The box of the memory clearing stands over the middle.
    EXPECT_EQ(textAt(14, 12, 30), "CANCELLAZIONE MEMORIA IN CORSO");
}

TEST_F(LoadList, MarksOnTheWay) {
    writeFile("A.ZMO", questionFileBytes(1, "2000", 1));
    std::string loading;
    StepHost host({[] { hostinput::typeAheadNamed("e"); },
                   [this] {
                       // The file vanishes from under the picker: the open fails.
                       std::filesystem::remove(path("A.ZMO"));
                       hostinput::typeAheadNamed("Enter");
                   },
                   [&] {
                       loading = pickerRowFrom(2, 19);
                       EXPECT_EQ(attrAt(8, 2), 0x80 | (videoColour2 << 4) | 0x08 | charColour1)
                           << "blinking and bright";
                       EXPECT_EQ(textAt(5, 25, 16), "ERRORE N. 2 !!! ");
                       hostinput::typeAheadNamed("a");
                   }});
    loadList();
    EXPECT_TRUE(host.finished());
    EXPECT_EQ(loading, "A.ZMO◄──Caricando  ");
    // Abort: no message; the file is named and memory is cleared.
    EXPECT_EQ(pickerRowFrom(2, 20), "A.ZMO◄──Caricando   ");
    EXPECT_EQ(listFileName, "E:\\A.ZMO");
    EXPECT_EQ(questionCount, 0) << "nothing to play: no game of a blank question";
    EXPECT_EQ(askCount, 1);
}

TEST_F(LoadList, EscapeInThePickerChangesNothing) {
    writeFile("ARTE.ZMO", questionFileBytes(3, "2000", 2));
    questionCount = 25;
    askCount = 10;
    questions[25].text.assign("ultima");
    keys({"e", "Esc"});
    loadList();
    EXPECT_EQ(questionCount, 25);
    EXPECT_EQ(askCount, 10);
    EXPECT_EQ(questions[25].text.view(), "ultima");
    EXPECT_EQ(listFileName, "");
    EXPECT_EQ(pickerRowFrom(2, 29), "ARTE.ZMO:Operazione abortita!");
    EXPECT_EQ(textAt(14, 12, 30), std::string(30, ' ')) << "no clearing box";
}

TEST_F(LoadList, AFileWithoutQuestions) {
    writeFile("VUOTO.ZMO", "");
    keys({"e", "Enter"});
    loadList();
    EXPECT_EQ(questionCount, 0);
    EXPECT_EQ(answerTime, 2000);
    EXPECT_EQ(listDate, "Data: oggi");
    EXPECT_FALSE(listPlayable(listInMemory));
    EXPECT_EQ(pickerRowFrom(2, 34), "VUOTO.ZMO:Elenco Domande Caricato!");
}

TEST_F(LoadList, MoreThan180Questions) {
    writeFile("GRANDE.ZMO", questionFileBytes(200, "1000", 250));
    keys({"e", "Enter"});
    loadList();
    EXPECT_EQ(questionCount, 180);
    EXPECT_EQ(askCount, 180) << "brought within the list";
    EXPECT_EQ(pickerRowFrom(2, 44), "GRANDE.ZMO:Elenco Domande Caricato In Parte!");
}

TEST_F(LoadList, AskCountAboveTheQuestionsIsLowered) {
    writeFile("POCHE.ZMO", questionFileBytes(3, "1000", 9));
    keys({"e", "Enter"});
    loadList();
    EXPECT_EQ(questionCount, 3);
    EXPECT_EQ(askCount, 3);
    EXPECT_TRUE(listPlayable(listInMemory));
}

TEST_F(LoadList, AppendsFromAnotherDirectory) {
    writeFile("STORIA.ZMO", questionFileBytes(10, "1500", 5, "Storia"));
    makeDir("ALTRI");
    writeFile("ALTRI/SCIENZE.ZMO", questionFileBytes(50, "1200", 20, "Scienze"));
    keys({"e", "Enter"});
    loadList();
    ASSERT_EQ(questionCount, 10);
    StepHost host({[] {
                       hostinput::typeAheadNamed("e");
                       hostinput::typeAheadNamed("Tab");
                   },
                   [] { hostinput::typeAheadNamed("Enter"); },  // into ALTRI
                   [] { hostinput::typeAheadNamed("Enter"); }});
    appendList();
    EXPECT_TRUE(host.finished());
    EXPECT_EQ(questionCount, 60);
    EXPECT_EQ(askCount, 25);
    EXPECT_EQ(answerTime, 1200);
    EXPECT_EQ(listFileName, "E:\\STORIA.ZMO");
    EXPECT_EQ(listDate, "Data:  5/ 3/1994");
    EXPECT_EQ(questions[10].text.view(), "Storia 10");
    EXPECT_EQ(questions[11].text.view(), "Scienze 1");
    EXPECT_EQ(questions[60].text.view(), "Scienze 50");
    EXPECT_EQ(pickerRowFrom(2, 36), "SCIENZE.ZMO:Elenco Domande Caricato!");
    EXPECT_EQ(attrAt(14, 2), 0x40 | charColour1);
    EXPECT_EQ(dos::currentDirectory(5), "E:\\ALTRI");
}

TEST_F(LoadList, AppendUntilTheListIsFull) {
    writeFile("CINQUE50.ZMO", questionFileBytes(50, "2000", 5));
    questionCount = 150;
    askCount = 10;
    keys({"e", "Enter"});
    appendList();
    EXPECT_EQ(questionCount, 180);
    EXPECT_EQ(askCount, 15);
    EXPECT_EQ(pickerRowFrom(2, 46), "CINQUE50.ZMO:Elenco Domande Caricato In Parte!");
}

TEST_F(LoadList, AppendToAFreshList) {
    writeFile("ARTE.ZMO", questionFileBytes(3, "2000", 2, "Arte"));
    keys({"e", "Enter"});
    appendList();
    EXPECT_EQ(questionCount, 4);
    EXPECT_EQ(askCount, 3);
    EXPECT_EQ(questions[1].text.length, 0);  // the blank question stays first
    EXPECT_EQ(questions[2].text.view(), "Arte 1");
    EXPECT_EQ(listFileName, "");
}

TEST_F(LoadList, AppendEscape) {
    writeFile("ARTE.ZMO", questionFileBytes(3, "2000", 2));
    keys({"e", "Esc"});
    appendList();
    EXPECT_EQ(questionCount, 1);
    EXPECT_EQ(pickerRowFrom(2, 29), "ARTE.ZMO:Operazione abortita!");
}

// The diskette is taken out after the listing: Retry asks again, Abort gives up.
TEST_F(LoadList, AMissingDriveGivesThePrompt) {
    writeFile("STORIA.ZMO", questionFileBytes(10, "1500", 5));
    std::vector<std::string> errors;
    StepHost host({[] { hostinput::typeAheadNamed("e"); },
                   [this] {
                       std::filesystem::remove_all(root_);
                       hostinput::typeAheadNamed("Enter");
                   },
                   [&] {
                       errors.push_back(textAt(5, 25, 17));
                       hostinput::typeAheadNamed("x");  // ignored
                       hostinput::typeAheadNamed("r");
                   },
                   [&] {
                       errors.push_back(textAt(5, 25, 17));
                       hostinput::typeAheadNamed("A");
                   }});
    loadList();
    EXPECT_TRUE(host.finished());
    EXPECT_EQ(errors, (std::vector<std::string>{"ERRORE N. 152 !!!", "ERRORE N. 152 !!!"}));
    EXPECT_EQ(beeps(), (std::vector<Beep>{
                           {500, 0}, {1000, 0}, {2000, 1000}, {500, 0}, {1000, 0}, {2000, 1000}}));
    EXPECT_EQ(listFileName, "E:\\STORIA.ZMO");
    EXPECT_EQ(questionCount, 0);
    EXPECT_EQ(crt::rowText(25), std::string(80, ' '));
}

// Ignore after a failed open: nothing can be read, and nothing claims it was.
TEST_F(LoadList, IgnoreAfterAFailedOpen) {
    writeFile("STORIA.ZMO", questionFileBytes(10, "1500", 5));
    StepHost host({[] { hostinput::typeAheadNamed("e"); },
                   [this] {
                       std::filesystem::remove(path("STORIA.ZMO"));
                       hostinput::typeAheadNamed("Enter");
                   },
                   [] { hostinput::typeAheadNamed("i"); }});
    loadList();
    EXPECT_TRUE(host.finished());
    EXPECT_EQ(pickerRowFrom(2, 24), "STORIA.ZMO◄──Caricando  ");
    EXPECT_EQ(listFileName, "E:\\STORIA.ZMO");
    EXPECT_EQ(questionCount, 0);
    EXPECT_EQ(dos::ioResult(), 0);
}

// A directory so deep that its path is longer than a list's name can hold:
// the picker's first row shows it cut in the middle (nothing wraps onto the
// list), the file is not opened under that path (3, path not found), and the
// list does not keep the long name.
TEST_F(LoadList, APathLongerThanTheNameCanHold) {
    std::string rel, dos = "E:";
    for (int i = 0; i < 30; ++i) {
        rel += "CARTELLA/";
        dos += "\\CARTELLA";
    }
    makeDir(rel);
    writeFile(rel + "LUNGO.ZMO", questionFileBytes(2, "1500", 1));
    dos::chDir(dos);
    ASSERT_EQ(dos::ioResult(), 0);
    ASSERT_GT(dos.size() + 10, dos::MaxPathLength);
    std::string firstRow, secondRow, error;
    StepHost host({[] { hostinput::typeAheadNamed("e"); },
                   [&] {
                       firstRow = crt::rowText(1);
                       secondRow = textAt(1, 2, 12);
                       hostinput::typeAheadNamed("Enter");
                   },
                   [&] {
                       error = textAt(5, 25, 15);
                       hostinput::typeAheadNamed("a");
                   }});
    loadList();
    EXPECT_TRUE(host.finished());
    EXPECT_EQ(firstRow.substr(0, 24), "Dir:E:\\CARTELLA\\CARTELLA");
    EXPECT_NE(firstRow.find("..."), std::string::npos);
    EXPECT_EQ(cp437::toUtf8(firstRow.substr(62, 17)), "(Crsr,Tab,◄┘,Esc)");
    EXPECT_EQ(firstRow.back(), 'A');  // the path's last letter, in the last column
    EXPECT_EQ(secondRow, "->LUNGO.ZMO ");
    EXPECT_EQ(error, "ERRORE N. 3 !!!");
    EXPECT_EQ(listFileName, "");
}

// A directory of 10,000 files whose long names share one stem: the picker
// lists the first 120 names and the chosen file opens under its alias, with
// no wait a user would notice (each of these names needs its alias found).
TEST_F(LoadList, ADirectoryOfTenThousandFilesStaysQuick) {
    constexpr int Files = 10000;
    for (int n = 1; n < Files; ++n) writeFile("Domanda numero " + std::to_string(n) + ".zmo", "");
    writeFile("Arte e storia.zmo", questionFileBytes(3, "2000", 2, "Arte"));
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), Files);
    std::string first, last;
    StepHost host({[] { hostinput::typeAheadNamed("e"); },
                   [&] {
                       first = textAt(3, 2, 12);
                       last = textAt(63, 25, 12);
                       hostinput::typeAheadNamed("Enter");
                   }});
    const auto start = std::chrono::steady_clock::now();
    loadList();
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
    EXPECT_TRUE(host.finished());
    EXPECT_EQ(first, "ARTEES~1.ZMO");
    EXPECT_NE(last, std::string(12, ' ')) << "120 names listed";
    EXPECT_EQ(questionCount, 3);
    EXPECT_EQ(listFileName, "E:\\ARTEES~1.ZMO");
    // Listing, opening and reading take a few tens of ms; searching every
    // alias from ~1 again took seconds.
    EXPECT_LT(elapsedMs, 2000);
    RecordProperty("elapsedMs", static_cast<int>(elapsedMs));
}
