// The one place the classroom reads a question file: the list model's own
// reader (the header's mapping, lengths cut to their fields, at most
// MaxQuestions questions) into a list of its own, and the list check's idea
// of a complete question.
#include "classroom/quiz_source.h"

#include <algorithm>
#include <memory>

#include "list/host_file.h"
#include "list/missing_parts.h"
#include "list/question_list.h"

namespace classroom {

bool loadQuiz(const std::string& path, Quiz& quiz, std::string& reason) {
    const auto list = std::make_unique<QuestionList>();
    QuestionFileFacts facts;
    if (!loadHostQuestionFile(path, *list, facts, reason)) return false;
    quiz = Quiz{};
    quiz.listPath = path;
    for (int n = 1; n <= list->questionCount; ++n) {
        const Question& q = list->questions[n];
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
        reason = list->questionCount == 0 ? "il file non contiene domande"
                                          : "nessuna domanda del file è completa";
        return false;
    }
    quiz.answerSeconds = std::max(1, list->answerTime / 100);
    quiz.askCount = std::clamp<int>(list->askCount, 1, static_cast<int>(quiz.questions.size()));
    return true;
}

}  // namespace classroom
