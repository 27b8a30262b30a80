// The one place the classroom reads a question file: with the list model and
// the reader's own steps (the header's mapping, lengths cut to their fields,
// at most MaxQuestions questions), and the list check's idea of a complete
// question.
#include "classroom/quiz_source.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "list/question_file.h"
#include "list/question_list.h"
#include "settings/list_check.h"

namespace classroom {
namespace {

bool readList(const std::string& path, std::string& reason) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        reason = "è una cartella, non un file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = errno == ENOENT ? "il file non esiste" : "il file non si può aprire";
        return false;
    }
    questionCount = 0;
    askCount = 1;
    answerTime = 2000;
    clearList();
    Question record;
    const auto readRecord = [&] {
        in.read(reinterpret_cast<char*>(&record), sizeof record);
        return in.gcount() == static_cast<std::streamsize>(sizeof record);
    };
    if (readRecord()) {
        trimRecordLengths(record);
        applyHeaderLoad(record);
        while (questionCount < MaxQuestions && readRecord()) {
            trimRecordLengths(record);
            questions[++questionCount] = record;
        }
    }
    if (in.bad()) {
        reason = "errore di lettura";
        return false;
    }
    return true;
}

}  // namespace

bool loadQuiz(const std::string& path, Quiz& quiz, std::string& reason) {
    if (!readList(path, reason)) return false;
    quiz = Quiz{};
    quiz.listPath = path;
    for (int n = 1; n <= questionCount; ++n) {
        const Question& q = questions[n];
        // A right answer beyond 3 (only from a damaged file) is no right answer.
        if (missingParts(q).any() || q.correctAnswer > 3) {
            quiz.leftOut.push_back(n);
            continue;
        }
        quiz.questions.push_back({n,
                                  q.text.str(),
                                  {q.answers[0].str(), q.answers[1].str(), q.answers[2].str()},
                                  q.correctAnswer});
    }
    if (quiz.questions.empty()) {
        reason = questionCount == 0 ? "il file non contiene domande"
                                    : "nessuna domanda del file è completa";
        return false;
    }
    quiz.answerSeconds = std::max(1, answerTime / 100);
    quiz.askCount = std::clamp<int>(askCount, 1, static_cast<int>(quiz.questions.size()));
    return true;
}

}  // namespace classroom
