// The questions in memory on an end the program did not choose: what counts
// as a change since the list was last loaded or saved, the whole program's
// ways into such an end, the recovery files on A: or D:, and the hidden
// temporary files a killed writer leaves.
#include "list/recovery.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

#include "disk_fixture.h"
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
        noteListAsInFile();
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
    EXPECT_FALSE(listDiffersFromFile());
    questions[2].text.at(1) = 'Z';
    EXPECT_TRUE(listDiffersFromFile());
    questions[2].text.at(1) = 'S';  // back as it was: nothing to lose
    EXPECT_FALSE(listDiffersFromFile());
    for (const auto& change : std::vector<std::function<void()>>{
             [] { answerTime = 1500; }, [] { askCount = 2; }, [] { questionCount = 3; },
             [] { questions[1].answers[2].assign("tre"); },
             [] { questions[1].correctAnswer = 1; }}) {
        noteListAsInFile();
        change();
        EXPECT_TRUE(listDiffersFromFile());
    }
    // A question beyond the count is not in the list, nor a character beyond a text's length.
    noteListAsInFile();
    questions[50].text.assign("fuori");
    questions[1].text.chars[20] = 'x';
    questions[1].answers[0].chars[5] = 'y';
    EXPECT_FALSE(listDiffersFromFile());
    // Before start-up clears the list, and after "Fine", nothing is kept.
    questions[1].text.assign("Cambiata?");
    noteNothingToKeep();
    EXPECT_FALSE(listDiffersFromFile());
}

TEST_F(Recovery, TheGamesWholeSecondsAreNoChangeButTheAuthorsTimeIs) {
    answerTime = 1550;
    noteListAsInFile();
    setAnswerTimeAsPlayed(1500);
    EXPECT_EQ(answerTime, 1500);
    EXPECT_FALSE(listDiffersFromFile());
    answerTime = 3000;  // the dialog, then a game that keeps it
    setAnswerTimeAsPlayed(3000);
    EXPECT_TRUE(listDiffersFromFile());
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
    ASSERT_TRUE(writeListRecords(file, [](auto write) {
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
const std::string kMenu = R"(
until Z A M O   M E N U
)";
const std::string kEditor = kMenu + R"(
key 2 Enter
until C R E A   M E N U
key 2 Enter
until D O M A N D E
key Enter
until DOMANDA NUMERO: 1
)";
const std::string kPickList = R"(
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key l Enter
)";
const std::string kLoad = kMenu + R"(
key 2 Enter
until C R E A   M E N U
key 6 Enter
until D I S C O
key Enter
)" + kPickList + R"(
until D I S C O
)";
const std::string kAppend = R"(
key 4 Enter
)" + kPickList + R"(
until D I S C O
)";
const std::string kSaveAsProva = R"(
key F2
until Inserisci il nome del file da salvare.
text prova
key Enter
until DOMANDA NUMERO: 1
)";
// The one question times out; the score pages, then the main menu.
const std::string kPlay = kMenu + R"(
key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
)" + kPickList + R"(
until Scegli la scheda grafica in uso...
key Down Down Down Enter
wait 40000
key Enter
wait 15000
key Space
)" + kMenu;
const std::string kFine = R"(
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
// clang-format on

struct WayIn {
    const char* name;
    std::string script;
    std::vector<std::string> kept;  // the recovery file's questions; none: no file
    std::uint16_t answerTime = 0;   // the list's answer time at the end, when checked
};

// clang-format off
const WayIn kWaysIn[] = {
    {"nothing yet",                 kMenu,                                                         {}},
    {"load",                        kLoad,                                                         {}},
    {"play",                        kPlay,                                                         {}, 1500},
    {"append",                      kLoad + kAppend,                                               {"Lista 1", "Lista 1"}},
    {"edit",                        kEditor + "text Nuova?\nuntil Testo: Nuova?",                 {"Nuova?"}},
    // After a run that left a change: the start of the next one has nothing to keep.
    {"the start message",           "until Programma ZAMO caricato!",                              {}},
    {"edit back to the saved text", kEditor + "text x\nkey Backspace\nwait 500",                   {}},
    {"save",                        kEditor + "text uno" + kSaveAsProva,                           {}},
    {"save then edit",              kEditor + "text uno" + kSaveAsProva + "text due\nuntil Testo: unodue", {"unodue"}},
    {"edit then Fine",              kEditor + "text uno" + kFine,                                  {}},
};
// clang-format on

TEST_F(WaysIn, ARecoveryFileOnlyWhenSomethingWouldBeLost) {
    for (const WayIn& way : kWaysIn) {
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
