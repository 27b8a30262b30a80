// Any bytes as a question file, loaded and appended: the list stays within
// its bounds and every string within its field; the tools' reader of bytes
// in memory gives the list the program's reader gives; and what a save of
// the list would write reads back as the same list.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "list/question_file.h"
#include "list/question_list.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "ui/io_error.h"

namespace {

std::string scratchDirectory() {
    static std::string dir;
    // The static name is filled on the first call only, so every later input in the process reuses
    // one directory. mkdtemp writes the name it made over the X's, so the pattern must be a
    // writable array.
    if (dir.empty()) {
        char pattern[] = "/tmp/zamo-fuzz-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        dir = pattern;
    }
    return dir;
}

void check(bool ok) {
    if (!ok) std::abort();
}

// Compares the whole question array, including slots past questionCount, so a reader that leaves
// different bytes in an unused slot fails too.
bool sameList(const QuestionList& a, const QuestionList& b) {
    return std::memcmp(a.questions.data(), b.questions.data(), sizeof a.questions) == 0 &&
           a.questionCount == b.questionCount && a.askCount == b.askCount &&
           a.answerTime == b.answerTime && a.date == b.date && a.creator == b.creator;
}

void readAs(HeaderUse use, std::string_view bytes) {
    static QuestionList fromBytes;
    // Both readers must start from the same list, so this copy comes before readQuestionFile
    // changes listInMemory.
    fromBytes = listInMemory;
    readQuestionBytes(bytes, use, fromBytes);
    dos::RecordFile file;
    dos::assign(file, "E:\\F.ZMO");
    dos::reset(file, QuestionRecordSize);
    check(dos::ioResult() == 0);
    readQuestionFile(file, use, promptedStep, listInMemory);
    dos::close(file);
    check(sameList(fromBytes, listInMemory));
    // Comes after the comparison, since only listInMemory is fitted and fromBytes is not.
    fitListToGame(listInMemory);
    check(questionCount >= 0 && questionCount <= MaxQuestions);
    // With no questions any askCount from 1 up passes; with 5 questions, 5 passes and 6 aborts.
    check(askCount >= 1 && (questionCount == 0 || askCount <= questionCount));
    for (int i = 1; i <= MaxQuestions; ++i) {
        for (const auto& a : questions[i].answers) check(a.length <= 30);
    }
    static QuestionList reread;
    resetList(reread);
    check(readQuestionBytes(questionFileBytes(listInMemory), HeaderUse::Load, reread) ==
          ReadOutcome::Complete);
    check(reread.questionCount == questionCount && reread.askCount == askCount &&
          reread.answerTime == answerTime);
    // Questions count from 1, so slot 0 is left out; an empty list compares zero bytes.
    check(std::memcmp(&reread.questions[1], &questions[1],
                      sizeof(Question) * static_cast<std::size_t>(questionCount)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        platform::resetAll();
        pctime::useVirtualClock({});
        dos::mapDrive('E', scratchDirectory());
        return true;
    }();
    (void)ready;
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // readAs opens it. Truncating drops the tail of a longer earlier input.
    std::ofstream(scratchDirectory() + "/F.ZMO", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    clearList(listInMemory);
    questionCount = 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readAs(HeaderUse::Load, bytes);
    // Appends to the list that the load above left and fitted, so the order of the two calls
    // matters.
    readAs(HeaderUse::Append, bytes);
    return 0;
}
