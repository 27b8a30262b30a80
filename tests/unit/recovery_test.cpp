// The questions in memory on an end the program did not choose: what counts
// as changed, the recovery files on A: or D:, and the crash's writer, which
// writes the same bytes as the program's writer.
#include "list/recovery.h"

#include "disk_fixture.h"
#include "hosts/common/crash_recovery.h"
#include "list/question_file.h"
#include "shell/program.h"
#include "ui/io_error.h"

namespace {

class Recovery : public DiskPc {
  protected:
    void SetUp() override {
        DiskPc::SetUp();
        makeDir("a");
        makeDir("d");
        dos::mapDrive('A', path("a"));
        dos::mapDrive('D', path("d"));
        questionCount = 2;
        questions[1].text.assign("Prima?");
        questions[2].text.assign("Seconda?");
        noteRecoveryDate();
        noteListSaved();
    }
    std::vector<std::string> hostNames(const std::string& rel) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path(rel)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The list the file holds, read as "Carica" reads it.
    void loadBack(const std::string& dosPath) {
        clearList();
        dos::RecordFile file;
        dos::assign(file, dosPath);
        dos::reset(file, QuestionRecordSize);
        ASSERT_EQ(dos::ioResult(), 0);
        readQuestionFile(file, HeaderUse::Load, promptedStep);
        dos::close(file);
    }
};

TEST_F(Recovery, TheListChangesWithEveryEditAndNotWithoutOne) {
    EXPECT_FALSE(listChangedSinceSaved());
    questions[2].text.at(1) = 'Z';
    EXPECT_TRUE(listChangedSinceSaved());
    questions[2].text.at(1) = 'S';  // back as it was: nothing to lose
    EXPECT_FALSE(listChangedSinceSaved());
    for (const auto& change : std::vector<std::function<void()>>{
             [] { answerTime = 1500; }, [] { askCount = 2; }, [] { questionCount = 3; },
             [] { questions[1].answers[2].assign("tre"); },
             [] { questions[1].correctAnswer = 1; }}) {
        noteListSaved();
        change();
        EXPECT_TRUE(listChangedSinceSaved());
    }
    // A question beyond the count is not in the list.
    noteListSaved();
    questions[50].text.assign("fuori");
    EXPECT_FALSE(listChangedSinceSaved());
}

TEST_F(Recovery, AnUnchangedListWritesNothing) {
    bool failed = true;
    EXPECT_EQ(saveRecoveryList(failed), "");
    EXPECT_FALSE(failed);
    EXPECT_EQ(hostNames("a").size(), 0u);
    EXPECT_EQ(hosts::keepQuestionsAfterCrash(), nullptr);
}

TEST_F(Recovery, EachEndTakesTheNextFreeNameAndLeavesTheOlderFiles) {
    questions[1].text.assign("Cambiata?");
    bool failed = true;
    EXPECT_EQ(saveRecoveryList(failed), "A:\\ZAMO-REC.ZMO");
    EXPECT_FALSE(failed);
    const std::string first = readFile("a/ZAMO-REC.ZMO");
    makeDir("a/ZAMO-RE1.ZMO");  // a directory of that name is left alone
    questions[1].text.assign("Ancora?");
    EXPECT_EQ(saveRecoveryList(failed), "A:\\ZAMO-RE2.ZMO");
    EXPECT_EQ(readFile("a/ZAMO-REC.ZMO"), first);
    loadBack("A:\\ZAMO-RE2.ZMO");
    EXPECT_EQ(questionCount, 2);
    EXPECT_EQ(questions[1].text.view(), "Ancora?");
    EXPECT_EQ(questions[2].text.view(), "Seconda?");
}

// Drive A's directory gone (a diskette taken out): D: takes the file.
TEST_F(Recovery, DriveDWhenATakesNothingThenAWordThatNothingWasSaved) {
    questions[1].text.assign("Cambiata?");
    dos::mapDrive('A', path("gone"));
    bool failed = true;
    EXPECT_EQ(saveRecoveryList(failed), "D:\\ZAMO-REC.ZMO");
    EXPECT_FALSE(failed);
    dos::unmapDrive('D');
    EXPECT_EQ(saveRecoveryList(failed), "");
    EXPECT_TRUE(failed);
    EXPECT_EQ(hostNames("d"), (std::vector<std::string>{"ZAMO-REC.ZMO"}));
}

TEST_F(Recovery, TheCrashWriterWritesWhatTheProgramsWriterWrites) {
    questions[1].text.assign("Cambiata?");
    questions[1].answers[0].assign("uno");
    questions[1].correctAnswer = 1;
    answerTime = 990;
    askCount = 2;
    bool failed = true;
    ASSERT_EQ(saveRecoveryList(failed), "A:\\ZAMO-REC.ZMO");
    hosts::prepareCrashRecovery();
    const char* said = hosts::keepQuestionsAfterCrash();
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(std::string(said),
              "zamo: the questions in memory were saved to " + path("a/ZAMO-RE1.ZMO") + "\n");
    EXPECT_EQ(readFile("a/ZAMO-RE1.ZMO"), readFile("a/ZAMO-REC.ZMO"));
    EXPECT_EQ(hostNames("a"), (std::vector<std::string>{"ZAMO-RE1.ZMO", "ZAMO-REC.ZMO"}))
        << "the temporary file is gone";
}

TEST_F(Recovery, TheCrashWriterFallsBackToDAndSaysWhenNothingCouldBeSaved) {
    questions[1].text.assign("Cambiata?");
    dos::mapDrive('A', path("gone"));
    hosts::prepareCrashRecovery();
    const char* said = hosts::keepQuestionsAfterCrash();
    ASSERT_NE(said, nullptr);
    EXPECT_NE(std::string(said).find(path("d/ZAMO-REC.ZMO")), std::string::npos) << said;
    dos::unmapDrive('D');
    hosts::prepareCrashRecovery();
    said = hosts::keepQuestionsAfterCrash();
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(std::string(said), "zamo: the questions in memory could not be saved\n");
}

}  // namespace
