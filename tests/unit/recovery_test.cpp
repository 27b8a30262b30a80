// The questions in memory on an end the program did not choose: what counts
// as a change since the list was last loaded or saved, the whole program's
// ways into such an end, the recovery files on A: or D:, and the hidden
// temporary files a killed writer leaves.
#include "list/recovery.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <sstream>

#include "disk_fixture.h"
#include "file_system_seam.h"
#include "hosts/common/crash_recovery.h"
#include "hosts/common/drive_setup.h"
#include "hosts/common/stale_temporaries.h"
#include "hosts/headless/script_runner.h"
#include "list/last_saved.h"
#include "list/question_file.h"
#include "shell/program.h"

namespace {

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The question texts of a question file (its records after the header).
std::vector<std::string> questionTexts(const std::string& bytes) {
    std::vector<std::string> texts;
    for (std::size_t at = sizeof(Question); at + sizeof(Question) <= bytes.size();
         at += sizeof(Question)) {
        Question q;
        std::memcpy(&q, bytes.data() + at, sizeof q);
        texts.push_back(q.text.str());
    }
    return texts;
}

class Recovery : public DiskPc {
  protected:
    void SetUp() override {
        DiskPc::SetUp();
        makeDir("a");
        makeDir("d");
        dos::mapDrive('A', path("a"));
        dos::mapDrive('D', path("d"));
        hosts::prepareCrashRecovery();
        questionCount = 2;
        questions[1].text.assign("Prima?");
        questions[2].text.assign("Seconda?");
        noteRecoveryDate();
        noteListAsInFile(listInMemory);
    }
    void TearDown() override {
        noteNothingToKeep();
        DiskPc::TearDown();
    }
    // A new end: the writer as the launcher starts it.
    const char* keep() {
        hosts::prepareCrashRecovery();
        return hosts::keepQuestionsInRecoveryFile();
    }
    std::string savedLine(const std::string& rel, const std::string& dosPath) const {
        return "zamo: the questions in memory were saved to " + path(rel) + " (" + dosPath + ")\n";
    }
};

TEST_F(Recovery, TheListDiffersWithEveryEditAndNotWithoutOne) {
    EXPECT_FALSE(listDiffersFromFile(listInMemory));
    questions[2].text.at(1) = 'Z';
    EXPECT_TRUE(listDiffersFromFile(listInMemory));
    questions[2].text.at(1) = 'S';  // back as it was: nothing to lose
    EXPECT_FALSE(listDiffersFromFile(listInMemory));
    for (const auto& change : std::vector<std::function<void()>>{
             [] { answerTime = 1500; }, [] { askCount = 2; }, [] { questionCount = 3; },
             [] { questions[1].answers[2].assign("tre"); },
             [] { questions[1].correctAnswer = 1; }}) {
        noteListAsInFile(listInMemory);
        change();
        EXPECT_TRUE(listDiffersFromFile(listInMemory));
    }
    // A question beyond the count is not in the list, nor a character beyond a text's length.
    noteListAsInFile(listInMemory);
    questions[50].text.assign("fuori");
    questions[1].text.chars[20] = 'x';
    questions[1].answers[0].chars[5] = 'y';
    EXPECT_FALSE(listDiffersFromFile(listInMemory));
    // Before start-up clears the list, and after "Fine", nothing is kept.
    questions[1].text.assign("Cambiata?");
    noteNothingToKeep();
    EXPECT_FALSE(listDiffersFromFile(listInMemory));
}

TEST_F(Recovery, TheGamesWholeSecondsAreNoChangeButTheAuthorsTimeIs) {
    answerTime = 1550;
    noteListAsInFile(listInMemory);
    setAnswerTimeAsPlayed(listInMemory, 1500);
    EXPECT_EQ(answerTime, 1500);
    EXPECT_FALSE(listDiffersFromFile(listInMemory));
    answerTime = 3000;  // the dialog, then a game that keeps it
    setAnswerTimeAsPlayed(listInMemory, 3000);
    EXPECT_TRUE(listDiffersFromFile(listInMemory));
}

TEST_F(Recovery, AnUnchangedListWritesNothing) {
    EXPECT_EQ(keep(), nullptr);
    EXPECT_EQ(namesIn(path("a")).size(), 0u);
}

TEST_F(Recovery, EachEndTakesTheNextFreeNameAndLeavesTheOlderFiles) {
    questions[1].text.assign("Cambiata?");
    const char* said = keep();
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said, savedLine("a/ZAMO-REC.ZMO", "A:\\ZAMO-REC.ZMO"));
    EXPECT_EQ(hosts::keepQuestionsInRecoveryFile(), nullptr) << "kept once is kept";
    const std::string first = readFile("a/ZAMO-REC.ZMO");
    makeDir("a/ZAMO-RE1.ZMO");                             // a directory of that name is left alone
    ::symlink("nowhere", path("a/ZAMO-RE2.ZMO").c_str());  // and a link is not followed
    questions[1].text.assign("Ancora?");
    said = keep();
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said, savedLine("a/ZAMO-RE3.ZMO", "A:\\ZAMO-RE3.ZMO"));
    EXPECT_EQ(readFile("a/ZAMO-REC.ZMO"), first);
    EXPECT_EQ(questionTexts(readFile("a/ZAMO-RE3.ZMO")),
              (std::vector<std::string>{"Ancora?", "Seconda?"}));
    EXPECT_EQ(namesIn(path("a")), (std::vector<std::string>{"ZAMO-RE1.ZMO", "ZAMO-RE2.ZMO",
                                                            "ZAMO-RE3.ZMO", "ZAMO-REC.ZMO"}))
        << "no temporary file is left";
}

// A USB stick as drive A: without hard links (FAT, exFAT) a rename that must
// not replace takes the name; through FUSE, which has neither, the name is
// created exclusively and the list written in place. Either way the file is
// on A, whole, and a second end never replaces the first one's file nor
// anything else that has a recovery name.
TEST_F(Recovery, OnEveryStickTheFileIsOnAAndReplacesNothing) {
    for (const seam::FileSystem& fs : seam::FileSystems) {
        SCOPED_TRACE(fs.name);
        const seam::FileSystemAs as(fs);
        std::filesystem::remove_all(path("a"));
        makeDir("a");
        questions[1].text.assign("Prima fine?");
        EXPECT_EQ(keep(), savedLine("a/ZAMO-REC.ZMO", "A:\\ZAMO-REC.ZMO"));
        const std::string first = readFile("a/ZAMO-REC.ZMO");
        EXPECT_EQ(questionTexts(first), (std::vector<std::string>{"Prima fine?", "Seconda?"}));
        makeDir("a/ZAMO-RE1.ZMO");
        ::symlink("nowhere", path("a/ZAMO-RE2.ZMO").c_str());
        questions[1].text.assign("Seconda fine?");
        EXPECT_EQ(keep(), savedLine("a/ZAMO-RE3.ZMO", "A:\\ZAMO-RE3.ZMO"));
        EXPECT_EQ(readFile("a/ZAMO-REC.ZMO"), first);
        EXPECT_EQ(questionTexts(readFile("a/ZAMO-RE3.ZMO")),
                  (std::vector<std::string>{"Seconda fine?", "Seconda?"}));
        EXPECT_EQ(namesIn(path("a")), (std::vector<std::string>{"ZAMO-RE1.ZMO", "ZAMO-RE2.ZMO",
                                                                "ZAMO-RE3.ZMO", "ZAMO-REC.ZMO"}))
            << "no temporary file is left";
        EXPECT_EQ(namesIn(path("d")).size(), 0u) << "nothing went to D:";
    }
}

// The header's date is that of the moment the file is written, as a save's
// is, also where nothing may read the local time (the crash's handler calls
// the writer without noting anything first): a program started days before
// writes today's date.
TEST_F(Recovery, TheFileIsDatedWhenItIsWritten) {
    const auto headerDate = [this](const std::string& rel) {
        Question header;
        const std::string bytes = readFile(rel);
        EXPECT_GE(bytes.size(), sizeof header);
        std::memcpy(&header, bytes.data(), std::min(bytes.size(), sizeof header));
        return header.answers[1].str();
    };
    // The virtual clock started on 5 March 1994 at 10:00, when the date was noted.
    questions[1].text.assign("Tre giorni dopo?");
    pctime::advanceMs(3LL * 24 * 60 * 60 * 1000);
    ASSERT_NE(keep(), nullptr);
    EXPECT_EQ(headerDate("a/ZAMO-REC.ZMO"), "Data:  8/ 3/1994");
    // The program's own clock set past midnight moves the date on too.
    dos::setTime(26, 0, 0, 0);
    questions[1].text.assign("Il giorno dopo?");
    ASSERT_NE(keep(), nullptr);
    EXPECT_EQ(headerDate("a/ZAMO-RE1.ZMO"), "Data:  9/ 3/1994");

    // The machine's clock: the local date of today (or of tomorrow, at midnight).
    pctime::useRealClock();
    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&now, &local);
        return dateText(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    };
    const std::string before = today();
    questions[1].text.assign("Oggi?");
    ASSERT_NE(keep(), nullptr);
    const std::string written = headerDate("a/ZAMO-RE2.ZMO");
    EXPECT_TRUE(written == before || written == today()) << written;
}
// Drive A's directory gone (a diskette taken out), or every name on it taken:
// D: takes the file; with neither, a word that nothing was saved.
TEST_F(Recovery, DriveDWhenATakesNothingThenAWordThatNothingWasSaved) {
    questions[1].text.assign("Cambiata?");
    dos::mapDrive('A', path("gone"));
    EXPECT_EQ(keep(), savedLine("d/ZAMO-REC.ZMO", "D:\\ZAMO-REC.ZMO"));
    dos::mapDrive('A', path("a"));
    for (int i = 0; i < MaxRecoveryFiles; ++i)
        writeFile("a/" + std::string(recoveryFileName(i)), "");
    EXPECT_EQ(keep(), savedLine("d/ZAMO-RE1.ZMO", "D:\\ZAMO-RE1.ZMO"));
    dos::unmapDrive('D');
    EXPECT_EQ(std::string(keep()), "zamo: the questions in memory could not be saved\n");
    EXPECT_EQ(namesIn(path("d")), (std::vector<std::string>{"ZAMO-RE1.ZMO", "ZAMO-REC.ZMO"}));
}

// The recovery file loads as the file "Salva" writes of the same list.
TEST_F(Recovery, TheRecoveryFileHoldsWhatASaveWrites) {
    questions[1].text.assign("Cambiata?");
    questions[1].answers[0].assign("uno");
    questions[1].correctAnswer = 1;
    answerTime = 990;
    askCount = 2;
    ASSERT_NE(keep(), nullptr);
    dos::RecordFile file;
    dos::assign(file, "D:\\SALVATA.ZMO");
    dos::rewrite(file, QuestionRecordSize);
    ASSERT_TRUE(writeListRecords(file, listInMemory, [](auto write) {
        write();
        return dos::ioResult() == 0;
    }));
    dos::close(file);
    ASSERT_EQ(dos::ioResult(), 0);
    EXPECT_EQ(readFile("a/ZAMO-REC.ZMO"), readFile("d/SALVATA.ZMO"));
}

// A process that has ended, whose id is free (until the system reuses it).
pid_t goneProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(Recovery, AKilledWritersTemporaryFilesGoAtTheNextStart) {
    const std::string gone = std::to_string(goneProcess());
    const std::string alive = std::to_string(::getpid());
    writeFile("a/.zamo-" + gone + "-1.tmp", "half a list");
    writeFile("d/.zamo-" + gone + "-12.tmp", "half a list");
    writeFile("a/.zamo-" + alive + "-1.tmp", "a save under way");
    for (const char* kept : {".zamo-x-1.tmp", ".zamo-1.tmp", "zamo-1-1.tmp", ".zamo-1-1.tmpx"})
        writeFile(std::string("a/") + kept, "");
    makeDir("a/.zamo-" + gone + "-2.tmp");  // not a file
    hosts::removeStaleTemporaries();
    std::vector<std::string> left = {".zamo-" + alive + "-1.tmp",
                                     ".zamo-" + gone + "-2.tmp",
                                     ".zamo-1-1.tmpx",
                                     ".zamo-1.tmp",
                                     ".zamo-x-1.tmp",
                                     "zamo-1-1.tmp"};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(namesIn(path("a")), left);
    EXPECT_EQ(namesIn(path("d")).size(), 0u);
}

// Whether a killed writer's file holds a list to keep: a question file as
// the program writes one, whole.
TEST(WholeQuestionFile, IsWhatTheProgramWrites) {
    const std::string list = questionFileBytes(3, "2000", 2);
    Question longAnswer = makeRecord("Domanda", "uno");
    longAnswer.answers[2].length = 31;
    struct Case {
        const char* name;
        std::string bytes;
        bool whole;
    };
    const Case cases[] = {
        {"a header and questions", list, true},
        {"a header alone", list.substr(0, 350), true},
        {"the longest time", questionFileBytes(1, "65535", 1), true},
        {"180 questions", questionFileBytes(180, "1500", 10), true},
        {"nothing", "", false},
        {"half a record", list.substr(0, 350 + 175), false},
        {"bytes after the last record", list + "x", false},
        {"181 questions", questionFileBytes(181, "1500", 10), false},
        {"a time no answer time holds", questionFileBytes(1, "65536", 1), false},
        {"a header without a time", questionFileBytes(1, "", 1), false},
        {"a header that is text", questionFileBytes(1, "Domanda", 1), false},
        {"a time with a blank", questionFileBytes(1, " 200", 1), false},
        {"an answer beyond its field", list + recordBytes(longAnswer), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isWholeQuestionFile(c.bytes), c.whole) << c.name;
}

// What a start does with the temporary files of a writer killed after
// writing (kill -9, the power gone): a whole list takes the next free
// recovery name beside it and is said; the rest goes as before.
TEST_F(Recovery, AKilledWritersWholeListIsKeptUnderARecoveryName) {
    const std::string gone = std::to_string(goneProcess());
    const auto temporary = [&](int n) {
        return ".zamo-" + gone + "-" + std::to_string(n) + ".tmp";
    };
    const std::string whole = questionFileBytes(2, "1500", 2, "Salvata");
    const std::string other = questionFileBytes(1, "2000", 1, "Altra");
    writeFile("a/ZAMO-REC.ZMO", other);     // an older recovery file stays
    writeFile("a/" + temporary(1), whole);  // a save killed before its rename
    writeFile("a/" + temporary(2), other);  // the same list as a recovery file: not twice
    writeFile("a/" + temporary(3), whole.substr(0, 400));  // killed while writing
    writeFile("a/" + temporary(4), "");
    writeFile("d/" + temporary(5), whole);
    ::link(path("d/" + temporary(5)).c_str(), path("d/ZAMO-REC.ZMO").c_str());  // named already
    const std::vector<std::string> said = hosts::removeStaleTemporaries();
    EXPECT_EQ(said,
              std::vector<std::string>{"zamo: a list whose writing was cut short was kept in " +
                                       path("a/ZAMO-RE1.ZMO") + " (A:\\ZAMO-RE1.ZMO)\n"});
    EXPECT_EQ(namesIn(path("a")), (std::vector<std::string>{"ZAMO-RE1.ZMO", "ZAMO-REC.ZMO"}));
    EXPECT_EQ(readFile("a/ZAMO-RE1.ZMO"), whole);
    EXPECT_EQ(readFile("a/ZAMO-REC.ZMO"), other);
    EXPECT_EQ(namesIn(path("d")), std::vector<std::string>{"ZAMO-REC.ZMO"});
    EXPECT_EQ(readFile("d/ZAMO-REC.ZMO"), whole);
}

TEST_F(Recovery, AKilledWritersListStaysHiddenWhenNoRecoveryNameIsFree) {
    const std::string name = ".zamo-" + std::to_string(goneProcess()) + "-1.tmp";
    for (int i = 0; i < MaxRecoveryFiles; ++i)
        writeFile("a/" + std::string(recoveryFileName(i)), "");
    const std::string whole = questionFileBytes(1, "2000", 1);
    writeFile("a/" + name, whole);
    for (const seam::FileSystem& fs : seam::FileSystems) {
        SCOPED_TRACE(fs.name);
        const seam::FileSystemAs as(fs);
        EXPECT_EQ(hosts::removeStaleTemporaries(),
                  std::vector<std::string>{"zamo: a list whose writing was cut short could not "
                                           "take a recovery name and is still in " +
                                           path("a/" + name) + "\n"});
        EXPECT_EQ(readFile("a/" + name), whole);
        EXPECT_EQ(namesIn(path("a")).size(), MaxRecoveryFiles + 1u);
    }
}

// The whole program, from start-up to an end the program did not choose: the
// script runs out, the host ends the program at its next poll (as on a window
// close, SIGTERM or SIGHUP), and the launcher's writer runs.
class WaysIn : public DiskPc {
  protected:
    void SetUp() override {
        DiskPc::SetUp();
        makeDir("a");
        makeDir("e");
        // One question of 15.5 seconds, which the game keeps as 15.
        writeFile("e/LISTA.ZMO", questionFileBytes(1, "1550", 1, "Lista"));
    }
    void TearDown() override {
        noteNothingToKeep();
        DiskPc::TearDown();
    }
    // Runs a script of zamo-script's commands, one a line.
    void run(const std::string& script) {
        std::vector<headless::ScriptLine> lines;
        std::istringstream in(script);
        for (std::string text; std::getline(in, text);) {
            if (!text.empty()) lines.push_back({int(lines.size()) + 1, text});
        }
        std::vector<headless::Command> commands;
        std::string error;
        ASSERT_TRUE(headless::parseScript(lines, commands, error)) << error;
        const headless::RunResult result = headless::runScript(commands);
        ASSERT_EQ(result.exitCode, 0) << result.message;
        noteRecoveryDateNow();
        said_ = hosts::keepQuestionsInRecoveryFile();
    }
    const char* said_ = nullptr;
};

// clang-format off
const std::string Menu = R"(
until Z A M O   M E N U
)";
const std::string Editor = Menu + R"(
key 2 Enter
until C R E A   M E N U
key 2 Enter
until D O M A N D E
key Enter
until DOMANDA NUMERO: 1
)";
const std::string PickList = R"(
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key l Enter
)";
const std::string Load = Menu + R"(
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key Enter
)" + PickList + R"(
until D I S C O
)";
const std::string Append = R"(
key 4 Enter
)" + PickList + R"(
until D I S C O
)";
const std::string SaveAsProva = R"(
key F2
until Inserisci il nome del file da salvare.
text prova
key Enter
until DOMANDA NUMERO: 1
)";
// The one question times out; the score pages, then the main menu.
const std::string Play = Menu + R"(
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
)" + PickList + R"(
until Scegli la scheda grafica in uso...
key Down Down Down Enter
wait 40000
key Enter
wait 15000
key Space
)" + Menu;
const std::string Fine = R"(
key Esc
until D O M A N D E
key Esc
until C R E A   M E N U
key 8 Enter
until TO MAIN?
key s
until Z A M O   M E N U
key 3 Enter
until [s/n]
key s
until Programma ZAMO terminato!
)";
// From the disk menu: the list in memory wiped, by "Reset Ambiente" or by
// "Crea Elenco Nuovo" (its size kept, then the editor on it).
const std::string Wipe = R"(
key Esc
until C R E A   M E N U
key 5 Enter
until S E T - U P
key 4 Enter
until [S/N]
key s
wait 1000
until C R E A   M E N U
)";
const std::string NewList = R"(
key Esc
until C R E A   M E N U
key 2 Enter
until D O M A N D E
key 2 Enter
until [S/N]
key s
until N U M E R O   D O M A N D E
key Enter
until DOMANDA NUMERO: 1
)";
// clang-format on

struct WayIn {
    const char* name;
    std::string script;
    std::vector<std::string> kept;  // the recovery file's questions; none: no file
    std::uint16_t answerTime = 0;   // the list's answer time at the end, when checked
};

// clang-format off
const WayIn EveryWayIn[] = {
    {"nothing yet",                 Menu,                                                         {}},
    {"load",                        Load,                                                         {}},
    {"play",                        Play,                                                         {}, 1500},
    {"append",                      Load + Append,                                               {"Lista 1", "Lista 1"}},
    {"edit",                        Editor + "text Nuova?\nuntil Testo: Nuova?",                 {"Nuova?"}},
    // After a run that left a change: the start of the next one has nothing to keep.
    {"the start message",           "until Programma ZAMO caricato!",                              {}},
    {"edit back to the saved text", Editor + "text x\nkey Backspace\nwait 500",                   {}},
    {"save",                        Editor + "text uno" + SaveAsProva,                           {}},
    {"save then edit",              Editor + "text uno" + SaveAsProva + "text due\nuntil Testo: unodue", {"unodue"}},
    {"edit then Fine",              Editor + "text uno" + Fine,                                  {}},
    // A list wiped to empty questions holds nothing of the user's, as at the start.
    {"load then wipe",              Load + Wipe,                                                 {}},
    {"load then a new list",        Load + NewList,                                              {}},
    {"load, a new list, a text",    Load + NewList + "text Nuova?\nuntil Testo: Nuova?",        {"Nuova?"}},
};
// clang-format on

TEST_F(WaysIn, ARecoveryFileOnlyWhenSomethingWouldBeLost) {
    for (const WayIn& way : EveryWayIn) {
        SCOPED_TRACE(way.name);
        std::filesystem::remove(path("a/ZAMO-REC.ZMO"));
        std::filesystem::remove(path("a/PROVA.ZMO"));
        platform::resetAll();
        pctime::useVirtualClock({});
        hosts::setUpDrives(ZAMO_BUILD_DATA_DIR, {{'A', path("a")}, {'D', ""}, {'E', path("e")}});
        hosts::prepareCrashRecovery();
        run(way.script);
        if (way.kept.empty()) {
            EXPECT_EQ(said_, nullptr) << said_;
            EXPECT_FALSE(std::filesystem::exists(path("a/ZAMO-REC.ZMO")));
        } else {
            EXPECT_EQ(said_ ? said_ : "", "zamo: the questions in memory were saved to " +
                                              path("a/ZAMO-REC.ZMO") + " (A:\\ZAMO-REC.ZMO)\n");
            EXPECT_EQ(questionTexts(readFile("a/ZAMO-REC.ZMO")), way.kept);
        }
        if (way.answerTime != 0) {
            EXPECT_EQ(answerTime, way.answerTime);
        }
    }
}

}  // namespace
