// The tools' reader of question files at host paths: the list it gives is the
// one the program's own reader ("Carica") gives, whatever the file holds, and
// the list in memory stays as it was.
#include "list/host_file.h"

#include <sys/stat.h>

#include <memory>
#include <utility>
#include <vector>

#include "disk_fixture.h"
#include "ui/io_error.h"

using HostQuestionFile = DiskPc;

namespace {

std::string listBytes(const QuestionList& list) {
    return std::string(reinterpret_cast<const char*>(list.questions.data()), sizeof list.questions);
}

// A record whose length bytes all claim more than their fields hold.
std::string overlongRecord() {
    Question q = makeRecord("troppo", "a", "b", "c", 2);
    q.text.length = 255;
    for (auto& answer : q.answers) answer.length = 200;
    return recordBytes(q);
}

}  // namespace

TEST_F(HostQuestionFile, GivesTheListTheProgramReads) {
    struct Case {
        std::string_view what;
        std::string bytes;
        bool hasHeader;
        int recordsAfterLast;
        long extraBytes;
    };
    const std::string header = questionFileBytes(0, "1500", 7);
    const std::vector<Case> cases{
        {"0 bytes", "", false, 0, 0},
        {"349 bytes", header.substr(0, 349), false, 0, 349},
        {"a header alone", header, true, 0, 0},
        {"lengths beyond their fields", overlongRecord() + overlongRecord(), true, 0, 0},
        {"700 + 100 bytes", questionFileBytes(1, "1500", 7) + std::string(100, 'x'), true, 0, 100},
        {"181 records", questionFileBytes(180, "1500", 7), true, 0, 0},
        {"183 records + 100 bytes", questionFileBytes(182, "900", 3) + std::string(100, 'x'), true,
         2, 100},
        {"6181 records + 7 bytes", questionFileBytes(6180, "900", 3) + "1234567", true, 6000, 7},
    };
    const auto fromHost = std::make_unique<QuestionList>();
    for (const Case& c : cases) {
        writeFile("LIST.ZMO", c.bytes);
        questions[5].text.assign("in memoria");
        questionCount = 5;
        QuestionFileFacts facts;
        std::string reason;
        ASSERT_TRUE(loadHostQuestionFile(path("LIST.ZMO"), *fromHost, facts, reason)) << c.what;
        EXPECT_EQ(facts.hasHeader, c.hasHeader) << c.what;
        EXPECT_EQ(facts.recordsAfterLast, c.recordsAfterLast) << c.what;
        EXPECT_EQ(facts.extraBytes, c.extraBytes) << c.what;
        EXPECT_EQ(questionCount, 5) << c.what;
        EXPECT_EQ(questions[5].text.view(), "in memoria") << c.what;

        // "Carica": the memory cleared, then the file read with the prompt.
        resetList(listInMemory);
        dos::RecordFile file;
        dos::assign(file, "E:\\LIST.ZMO");
        dos::reset(file, QuestionRecordSize);
        ASSERT_EQ(dos::ioResult(), 0);
        readQuestionFile(file, HeaderUse::Load, promptedStep, listInMemory);
        dos::close(file);
        EXPECT_EQ(fromHost->questionCount, questionCount) << c.what;
        EXPECT_EQ(fromHost->askCount, askCount) << c.what;
        EXPECT_EQ(fromHost->answerTime, answerTime) << c.what;
        EXPECT_EQ(fromHost->date, listDate) << c.what;
        EXPECT_EQ(fromHost->creator, listCreator) << c.what;
        EXPECT_TRUE(listBytes(*fromHost) == listBytes(listInMemory)) << c.what;
    }
}

// The tools' writer writes the list it is given, as a save writes it, under
// the name in upper case; the program's list stays as it was.
TEST_F(HostQuestionFile, WritesTheListItIsGiven) {
    const auto own = std::make_unique<QuestionList>();
    resetList(*own);
    own->questionCount = 2;
    own->askCount = 2;
    own->answerTime = 900;
    own->questions[1] = makeRecord("Propria?", "a", "b", "c", 3);
    own->questions[2] = makeRecord("Seconda?", "d", "e", "f", 1);
    questions[1].text.assign("in memoria");
    std::string written, reason;
    ASSERT_TRUE(saveHostQuestionFile(path("propria.zmo"), *own, written, reason)) << reason;
    EXPECT_EQ(written, path("PROPRIA.ZMO"));
    EXPECT_TRUE(readFile("PROPRIA.ZMO") == questionFileBytes(*own));
    EXPECT_EQ(questionCount, 1);
    EXPECT_EQ(questions[1].text.view(), "in memoria");
}

// As the program never opens a device or a FIFO, neither does the tools'
// reader: it would read /dev/zero for ever, or wait for a FIFO's writer.
TEST_F(HostQuestionFile, RefusesDevicesAndFifos) {
    ASSERT_EQ(::mkfifo(path("FIFO.ZMO").c_str(), 0600), 0);
    makeDir("CARTELLA.ZMO");
    const auto list = std::make_unique<QuestionList>();
    for (const auto& [hostPath, said] : std::vector<std::pair<std::string, std::string>>{
             {"/dev/null", "non è un file ma un dispositivo, una FIFO o un socket"},
             {"/dev/zero", "non è un file ma un dispositivo, una FIFO o un socket"},
             {path("FIFO.ZMO"), "non è un file ma un dispositivo, una FIFO o un socket"},
             {path("CARTELLA.ZMO"), "è una cartella, non un file"},
             {path("NESSUNO.ZMO"), "il file non esiste"},
         }) {
        QuestionFileFacts facts;
        std::string reason;
        ASSERT_FALSE(loadHostQuestionFile(hostPath, *list, facts, reason)) << hostPath;
        EXPECT_EQ(reason, said) << hostPath;
    }
}
