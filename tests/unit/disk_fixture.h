// A fresh PC with drive E: mapped to a scratch directory under /tmp, and
// helpers to put files there: question files built record by record.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "list/question_file.h"
#include "list/question_list.h"
#include "platform/dos.h"
#include "test_support.h"

class DiskPc : public FreshPc {
  protected:
    void SetUp() override {
        FreshPc::SetUp();
        char pattern[] = "/tmp/zamo-disk-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        dos::mapDrive('E', root_);
        questionCount = 1;
        askCount = 1;
        answerTime = 2000;
        clearList(listInMemory);
    }
    void TearDown() override {
        FreshPc::TearDown();
        dos::resetAll();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    std::string path(const std::string& rel) const { return root_ + "/" + rel; }
    void makeDir(const std::string& rel) const { std::filesystem::create_directories(path(rel)); }
    void writeFile(const std::string& rel, const std::string& bytes) const {
        std::ofstream(path(rel), std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& rel) const {
        std::ifstream in(path(rel), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string root_;
};

// One record's bytes.
inline std::string recordBytes(const Question& q) {
    return std::string(reinterpret_cast<const char*>(&q), sizeof(Question));
}

// A record with the given texts (every other position blank).
inline Question makeRecord(std::string_view text, std::string_view a1 = {},
                           std::string_view a2 = {}, std::string_view a3 = {},
                           std::uint8_t last = 0) {
    Question q;
    clearQuestion(q);
    q.text.assign(text);
    q.answers[0].assign(a1);
    q.answers[1].assign(a2);
    q.answers[2].assign(a3);
    q.correctAnswer = last;
    return q;
}

// A question file: a header with the time text and the questions per game,
// then `count` questions named "<prefix> n".
inline std::string questionFileBytes(int count, std::string_view timeText, std::uint8_t perGame,
                                     std::string_view prefix = "Domanda") {
    std::string out =
        recordBytes(makeRecord(timeText, programBanner, "Data:  5/ 3/1994", {}, perGame));
    for (int n = 1; n <= count; ++n) {
        const std::string text = std::string(prefix) + " " + std::to_string(n);
        out += recordBytes(makeRecord(text, "uno", "due", "tre", 1 + n % 3));
    }
    return out;
}
