// Any bytes as a question file, loaded and appended: the list stays within
// its bounds and every string within its field.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "list/question_file.h"
#include "list/question_list.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/host.h"

namespace {

std::string scratchDirectory() {
    static std::string dir;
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

void readAs(HeaderUse use) {
    dos::RecordFile file;
    dos::assign(file, "E:\\F.ZMO");
    dos::reset(file, QuestionRecordSize);
    check(dos::ioResult() == 0);
    readQuestionFile(file, use);
    dos::close(file);
    fitListToGame();
    check(questionCount >= 0 && questionCount <= MaxQuestions);
    check(askCount >= 1 && (questionCount == 0 || askCount <= questionCount));
    for (int i = 1; i <= MaxQuestions; ++i) {
        for (const auto& a : questions[i].answers) check(a.length <= 30);
    }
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
    std::ofstream(scratchDirectory() + "/F.ZMO", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    clearList();
    questionCount = 1;
    readAs(HeaderUse::Load);
    readAs(HeaderUse::Append);
    return 0;
}
