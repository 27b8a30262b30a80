#include "disk/save_list.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "disk/clear_memory.h"
#include "file_system_seam.h"
#include "list/last_saved.h"
#include "list/question_file.h"
#include "list/question_list.h"
#include "platform/dos.h"
#include "platform/host_input.h"
#include "test_support.h"
#include "ui/text.h"

namespace {

TEST(FileNameCheck, AcceptedAndRefusedInputs) {
    struct Case {
        std::string typed;
        NameCheck expected;
    };
    const Case cases[] = {
        {"test", NameCheck::Accepted},
        {"c:storia1", NameCheck::Accepted},
        {"B:COPY", NameCheck::Accepted},
        {"A:", NameCheck::Accepted},  // the bare name is then ".ZMO"
        {"!#$%&'()-", NameCheck::Accepted},
        {"@^_{}09AZ", NameCheck::Accepted},
        {"z:abcdefgh", NameCheck::Accepted},  // 10 characters with the drive
        {"abcdefghij", NameCheck::Accepted},  // 10 without: more than DOS holds, still accepted
        {"abcdefghijk", NameCheck::TooLong},  // 11 letters: refused without a word
        {"c:abcdefghi", NameCheck::TooLong},
        {"1:ABC", NameCheck::Refused},
        {"A.B", NameCheck::Refused},
        {"MY FILE", NameCheck::Refused},
        {"C:\\X", NameCheck::Refused},
        {"AB:C", NameCheck::Refused},  // ":" elsewhere
        {"A*", NameCheck::Refused},
        {"A?", NameCheck::Refused},
        {"A\"", NameCheck::Refused},
        {"A+B", NameCheck::Refused},
        {"A,B", NameCheck::Refused},
        {"A/B", NameCheck::Refused},
        {"A;B", NameCheck::Refused},
        {"A<B", NameCheck::Refused},
        {"A[B]", NameCheck::Refused},
        {"A|B", NameCheck::Refused},
        {"A~B", NameCheck::Refused},
        {"A`B", NameCheck::Refused},
        {"citt\x85", NameCheck::Refused},  // à and every code from 0x80 up
        {"\x7F", NameCheck::Refused},
        {":", NameCheck::Refused},
    };
    for (const Case& c : cases) EXPECT_EQ(checkFileName(c.typed), c.expected) << c.typed;
}

TEST(ShortenPath, CutsTheMiddle) {
    struct Case {
        std::string path;
        std::size_t max;
        std::string expected;
    };
    const std::string longPath = "C:\\LISTE\\SCUOLA\\STORIA\\MEDIOEVO\\TEST.ZMO";  // 40
    const Case cases[] = {
        {"A:\\TEST.ZMO", 64, "A:\\TEST.ZMO"},
        {longPath, 40, longPath},
        {longPath, 39, "C:\\LISTE\\SCUOLA\\ST...\\MEDIOEVO\\TEST.ZMO"},
        {longPath, 20, "C:\\LISTE...\\TEST.ZMO"},
        {longPath, 3, "ZMO"},
    };
    for (const Case& c : cases) {
        const std::string shown = shortenPath(c.path, c.max);
        EXPECT_EQ(shown, c.expected) << c.max;
        EXPECT_LE(shown.size(), c.max);
    }
}

}  // namespace

// --- the commands, on a drive A: in a scratch directory --------------------

namespace {

class Saving : public FreshPc {
  protected:
    void SetUp() override {
        FreshPc::SetUp();
        char pattern[] = "/tmp/zamo-save-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        dos::mapDrive('A', root_);
        clearMemory();
        questionCount = 3;
        for (int n = 1; n <= 3; ++n) {
            questions[n].text.assign("domanda " + std::to_string(n));
            questions[n].correctAnswer = 1;
        }
    }
    void TearDown() override {
        dos::resetAll();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        FreshPc::TearDown();
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(root_ + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(root_ + "/" + name, std::ios::binary) << bytes;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(root_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static void typeLine(std::string_view line) {
        for (const char c : line) hostinput::typeAhead(static_cast<std::uint8_t>(c));
        hostinput::typeAhead(key::Enter);
    }
    static int rowOf(std::string_view utf8) {
        const std::string needle = cp437::fromUtf8(utf8);
        for (int y = 1; y <= 25; ++y)
            if (crt::rowText(y).find(needle) != std::string::npos) return y;
        return 0;
    }
    // The list as the file should hold it: header, then questions 1..questionCount.
    static std::string listBytes() {
        Question header;
        buildHeaderRecord(header, listInMemory);
        std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
        for (int n = 1; n <= questionCount; ++n)
            bytes.append(reinterpret_cast<const char*>(&questions[n]), sizeof(Question));
        return bytes;
    }

    std::string root_;
};

TEST_F(Saving, SplitFileName) {
    std::filesystem::create_directories(root_ + "/c/GAMES");
    dos::mapDrive('C', root_ + "/c");
    dos::chDir("C:\\GAMES");
    ASSERT_EQ(dos::ioResult(), 0);
    struct Case {
        std::string name;
        std::string bare, drive, directory;
    };
    const Case cases[] = {
        {"TEST.ZMO", "TEST.ZMO", "A:", "A:"},  // no drive: A:, its root without "\"
        {"C:STORIA1.ZMO", "STORIA1.ZMO", "C:", "C:\\GAMES"},
        {"A:.ZMO", ".ZMO", "A:", "A:"},
        {"B:COPY.ZMO", "COPY.ZMO", "B:", "B:"},          // a drive with nothing behind it
        {"ABCDEFGHIJ.ZMO", "ABCDEFGH.ZMO", "A:", "A:"},  // stored under its first 8
        {"C:ABCDEFGH.ZMO", "ABCDEFGH.ZMO", "C:", "C:\\GAMES"},
    };
    for (const Case& c : cases) {
        const SplitName split = splitFileName(c.name);
        EXPECT_EQ(split.bareName, c.bare) << c.name;
        EXPECT_EQ(split.drive, c.drive) << c.name;
        EXPECT_EQ(split.directory, c.directory) << c.name;
    }
}

TEST_F(Saving, FirstSaveNamesTheListAndTheSecondWritesAtOnce) {
    typeLine("test");
    saveList();
    EXPECT_EQ(listFileName, "A:\\TEST.ZMO");
    EXPECT_EQ(readFile("TEST.ZMO"), listBytes());
    EXPECT_EQ(readFile("TEST.ZMO"), questionFileBytes(listInMemory));
    EXPECT_EQ(readFile("TEST.ZMO").size(), 1400u);
    // The box for a 11-character path: columns 27 to 51, rows 20 to 22.
    EXPECT_EQ(textAt(27, 20, 1), "┌");
    EXPECT_EQ(textAt(51, 22, 1), "┘");
    EXPECT_EQ(textAt(29, 21, 21), "SALVANDO: A:\\TEST.ZMO");
    EXPECT_EQ(bios::cursorType(), bios::CursorHidden);

    questions[2].text.assign("cambiata");
    crt::clrScr();
    saveList();  // no name asked, no warning
    EXPECT_TRUE(hostinput::keyboardIdle());
    EXPECT_EQ(rowOf("Inserisci il nome"), 0);
    EXPECT_EQ(readFile("TEST.ZMO"), listBytes());
    EXPECT_EQ(names(), std::vector<std::string>{"TEST.ZMO"});
}

TEST_F(Saving, ProgressBoxes) {
    struct Case {
        bool saveAs;
        std::string directory;  // below A:'s root, so the path has the length wanted
        int x1, x2;
        std::string label;
    };
    // Paths of 14 characters: A:\AB\TEST.ZMO.
    const Case cases[] = {
        {false, "AB", 26, 53, "SALVANDO: A:\\AB\\TEST.ZMO"},
        {true, "CD", 21, 59, "SALVANDO NUOVO NOME: A:\\CD\\TEST.ZMO"},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(root_ + "/" + c.directory);
        dos::chDir("A:\\" + c.directory);
        ASSERT_EQ(dos::ioResult(), 0);
        listFileName.clear();
        typeLine("test");
        crt::clrScr();
        if (c.saveAs) {
            saveListAs();
        } else {
            saveList();
        }
        EXPECT_EQ(textAt(c.x1, 20, 1), "┌") << c.label;
        EXPECT_EQ(textAt(c.x2, 20, 1), "┐") << c.label;
        EXPECT_EQ(textAt(c.x1 + 2, 21, c.label.size()), c.label);
        EXPECT_EQ(readFile(c.directory + "/TEST.ZMO"), listBytes());
    }
}

TEST_F(Saving, APathTooLongForTheBoxIsCutInItsMiddle) {
    // Directories 8 characters deep enough for a path of 96 characters.
    std::string dosDir = "A:";
    std::string hostDir = root_;
    for (int i = 0; i < 9; ++i) {
        const std::string part = "LIVELLO" + std::to_string(i);
        dosDir += "\\" + part;
        hostDir += "/" + part;
    }
    std::filesystem::create_directories(hostDir);
    for (const bool saveAs : {false, true}) {
        dos::chDir(dosDir);
        ASSERT_EQ(dos::ioResult(), 0);
        listFileName.clear();
        typeLine("lungo");
        crt::clrScr();
        if (saveAs) {
            saveListAs();
        } else {
            saveList();
        }
        const std::string full = dosDir + "\\LUNGO.ZMO";
        ASSERT_GT(full.size(), 66u);
        const std::size_t shown = saveAs ? SaveAsBoxMaxPath : SaveBoxMaxPath;
        const std::string label = saveAs ? "SALVANDO NUOVO NOME: " : "SALVANDO: ";
        // The box runs from column 1 to 78, its shadow to column 80.
        EXPECT_EQ(textAt(1, 20, 1), "┌") << saveAs;
        EXPECT_EQ(textAt(78, 20, 1), "┐") << saveAs;
        EXPECT_EQ(textAt(3, 21, label.size() + shown), label + shortenPath(full, shown));
        EXPECT_EQ(attrAt(80, 21) & 0x70, 0) << "shadow";
        // The whole name is written, and the list knows it in full.
        std::ifstream in(hostDir + "/LUNGO.ZMO", std::ios::binary);
        EXPECT_TRUE(in.good());
        EXPECT_EQ(listFileName, saveAs ? "" : full);
        std::filesystem::remove(hostDir + "/LUNGO.ZMO");
    }
}

TEST_F(Saving, NothingTypedAbandons) {
    typeLine("");
    saveList();
    EXPECT_EQ(listFileName, "");
    const int row = rowOf(" : Operazione abortita!");
    ASSERT_GT(row, 1);
    EXPECT_EQ(crt::rowText(row - 1).substr(0, 8), "      > ");
    typeLine("");
    saveListAs();
    EXPECT_TRUE(names().empty());
}

TEST_F(Saving, RefusedNamesAreAskedAgain) {
    // 11 letters silently, "A.B" with the message; every attempt stays on screen.
    typeLine("abcdefghijk");
    typeLine("A.B");
    typeLine("ok");
    saveListAs();
    // The third attempt reached the last row: the screen scrolled by one.
    const int first = rowOf("      >abcdefghijk");
    EXPECT_EQ(first, 7);
    EXPECT_EQ(textAt(1, first + 1, 20), "                  In");  // no message
    EXPECT_EQ(textAt(1, first + 8, 10), "      >A.B");
    EXPECT_EQ(textAt(1, first + 9, 26), "Nome file non accettabile!");
    EXPECT_EQ(textAt(1, first + 17, 9), "      >ok");
    EXPECT_EQ(readFile("OK.ZMO"), listBytes());
    EXPECT_EQ(listFileName, "");  // a copy does not name the list
}

// A copy under a new name leaves the list on its own file: the next plain
// save writes there again, and the copy keeps what it was given.
TEST_F(Saving, ACopyDoesNotMoveTheList) {
    std::filesystem::create_directories(root_ + "/c");
    dos::mapDrive('C', root_ + "/c");
    typeLine("mia");
    saveList();
    ASSERT_EQ(listFileName, "A:\\MIA.ZMO");

    typeLine("c:copia");
    saveListAs();
    EXPECT_EQ(listFileName, "A:\\MIA.ZMO");
    const std::string copy = listBytes();
    EXPECT_EQ(readFile("c/COPIA.ZMO"), copy);

    questions[1].text.assign("cambiata");
    crt::clrScr();
    saveList();
    EXPECT_TRUE(hostinput::keyboardIdle()) << "no name asked";
    EXPECT_EQ(readFile("MIA.ZMO"), listBytes());
    EXPECT_EQ(readFile("c/COPIA.ZMO"), copy);
    EXPECT_EQ(textAt(30, 21, 20), "SALVANDO: A:\\MIA.ZMO");  // the box of 10 characters
}

TEST_F(Saving, OverwriteWarning) {
    const std::string old = std::string(350, 'O');
    writeFile("OLD.ZMO", old);
    typeLine("old");
    keys({"x", "n"});
    saveList();
    EXPECT_EQ(readFile("OLD.ZMO"), old);
    EXPECT_EQ(listFileName, "");
    const int row = rowOf("ATTENZIONE!");
    ASSERT_GT(row, 0);
    EXPECT_EQ(textAt(1, row, 52), "ATTENZIONE! Il nome \"OLD.ZMO\" esiste gia' sul disco.");
    EXPECT_EQ(attrAt(1, row), 0x4F);   // bright
    EXPECT_EQ(attrAt(12, row), 0x47);  // low intensity
    EXPECT_EQ(textAt(1, row + 1, 70),
              "Se si continuera' con l'operazione, il file esistente sara' cancellato");
    EXPECT_EQ(textAt(1, row + 2, 39), "CONTINUO ? (S/N) : Operazione abortita!");
    // The tone sounds while the warning is written, then the short beep.
    const std::vector<Beep> all = beeps();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2].hz, 2000);
    EXPECT_EQ(all.back(), (Beep{1500, 100}));

    typeLine("a:old");
    keys({"s"});
    saveList();
    EXPECT_EQ(readFile("OLD.ZMO"), listBytes());
    EXPECT_EQ(listFileName, "A:\\OLD.ZMO");
    EXPECT_GT(rowOf("ATTENZIONE! Il nome \"A:OLD.ZMO\""), 0);  // the name as typed
}

// Another copy of the program saves a list under the same new name while
// this one writes: its file is never replaced unasked. "esiste gia'" is asked
// where it would have been, below the typed name; "n" leaves the other list
// as it was (and the list in memory unsaved, with no file of its own), "s"
// replaces it. On every kind of file system a save may meet.
TEST_F(Saving, ANewNameTakenMeanwhileIsAskedAbout) {
    struct Case {
        bool saveAs;
        const char* answer;
    };
    const Case cases[] = {{false, "n"}, {false, "s"}, {true, "n"}, {true, "s"}};
    const std::string other = std::string(350, 'O');
    for (const seam::FileSystem& fs : seam::FileSystems) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fs.name) + (c.saveAs ? ", saveListAs " : ", saveList ") +
                         c.answer);
            const seam::FileSystemAs as(fs);
            std::filesystem::remove(root_ + "/PROVA.ZMO");
            listFileName.clear();
            questions[1].text.assign("come prima");
            noteListAsInFile(listInMemory);
            questions[1].text.assign("la mia");  // a change to save
            crt::clrScr();
            typeLine("prova");
            keys({"x", c.answer});  // a key that is no answer is ignored
            seam::beforeNextLink([&] { writeFile("PROVA.ZMO", other); });
            if (c.saveAs) {
                saveListAs();
            } else {
                saveList();
            }
            EXPECT_TRUE(hostinput::keyboardIdle());
            const bool replaced = c.answer == std::string("s");
            EXPECT_EQ(readFile("PROVA.ZMO"), replaced ? listBytes() : other);
            EXPECT_EQ(names(), std::vector<std::string>{"PROVA.ZMO"}) << "no temporary left";
            const int typed = rowOf("      >prova");
            ASSERT_GT(typed, 0);
            EXPECT_EQ(textAt(1, typed + 1, 54),
                      "ATTENZIONE! Il nome \"PROVA.ZMO\" esiste gia' sul disco.");
            EXPECT_EQ(textAt(1, typed + 3, 39), replaced
                                                    ? "CONTINUO ? (S/N)                       "
                                                    : "CONTINUO ? (S/N) : Operazione abortita!");
            EXPECT_EQ(bios::cursorType(), bios::CursorHidden);
            // Saved only when written; a plain save keeps the name only then.
            EXPECT_EQ(listDiffersFromFile(listInMemory), !replaced);
            EXPECT_EQ(listFileName, replaced && !c.saveAs ? "A:\\PROVA.ZMO" : "");
        }
    }
}

TEST_F(Saving, AnUnmappedDriveRaisesThePromptAndAbortWritesNothing) {
    // B: has nothing behind it: 152 at the creation; Retry twice, then Abort.
    typeLine("b:copia");
    keys({"R", "R", "A"});
    saveListAs();
    EXPECT_TRUE(hostinput::keyboardIdle());
    const std::vector<Beep> all = beeps();
    EXPECT_EQ(std::count(all.begin(), all.end(), Beep{2000, 1000}), 3);
    EXPECT_EQ(rowOf("SALVANDO"), 0);  // abandoned before the box

    // Ignore at every step goes on to the end; the close reports the failure.
    listFileName = "B:\\LISTA.ZMO";
    resetTones();
    keys({"I", "I", "I", "I", "I", "I"});
    saveList();
    EXPECT_TRUE(hostinput::keyboardIdle());
    const std::vector<Beep> again = beeps();
    EXPECT_EQ(std::count(again.begin(), again.end(), Beep{2000, 1000}), 6);
    EXPECT_TRUE(names().empty());
}

// --- a real disk that is full: needs root to mount a small tmpfs ------------

class SavingOnAFullDisk : public Saving {
  protected:
    void SetUp() override {
        Saving::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
        mnt_ = root_ + "/mnt";
        std::filesystem::create_directories(mnt_);
        if (std::system(("mount -t tmpfs -o size=64k tmpfs " + mnt_).c_str()) != 0) {
            FAIL() << "root cannot mount a tmpfs here";  // never a silent skip as root
        }
        mounted_ = true;
        old_ = std::string(700, 'O');
        writeFile("mnt/LIST.ZMO", old_);
        dos::mapDrive('A', mnt_);
        listFileName = "A:\\LIST.ZMO";
        std::ofstream filler(mnt_ + "/FILLER", std::ios::binary);
        const std::string block(1024, 'f');
        while (filler.write(block.data(), block.size())) {
        }
    }
    void TearDown() override {
        if (mounted_) std::system(("umount " + mnt_).c_str());
        Saving::TearDown();
    }
    std::string mnt_, old_;
    bool mounted_ = false;
};

TEST_F(SavingOnAFullDisk, AbortKeepsTheOldFile) {
    keys({"A"});
    saveList();
    EXPECT_TRUE(hostinput::keyboardIdle());
    EXPECT_EQ(readFile("mnt/LIST.ZMO"), old_);
    const std::vector<Beep> all = beeps();
    EXPECT_EQ(std::count(all.begin(), all.end(), Beep{2000, 1000}), 1);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(mnt_))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"FILLER", "LIST.ZMO"})) << "the partial file is gone";
}

TEST_F(SavingOnAFullDisk, IgnoreEndsWithTheErrorShownAgainAndTheOldFileKept) {
    for (int i = 0; i < 8; ++i) keys({"I"});  // more than enough for every step
    saveList();
    EXPECT_EQ(readFile("mnt/LIST.ZMO"), old_);
    const std::vector<Beep> all = beeps();
    // At least the failed write and the close that could not complete the file.
    EXPECT_GE(std::count(all.begin(), all.end(), Beep{2000, 1000}), 2);
    hostinput::clearKeyboard();
}

TEST_F(SavingOnAFullDisk, RetryAtTheEndWritesTheWholeListAgain) {
    // Ignore the failed writes; at the close, make room and Retry.
    StepHost host({[] { keys({"I"}); }, [] { keys({"I"}); }, [] { keys({"I"}); },
                   [] { keys({"I"}); },
                   [this] {
                       std::filesystem::remove(mnt_ + "/FILLER");
                       keys({"R"});
                   }});
    saveList();
    EXPECT_EQ(readFile("mnt/LIST.ZMO"), listBytes());
}

}  // namespace
