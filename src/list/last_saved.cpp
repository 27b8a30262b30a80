#include "list/last_saved.h"

#include <algorithm>
#include <array>

#include "list/question_file.h"

namespace {

// The contents of the list as a file holds them; questions[0..count-1] are the
// list's 1..count.
struct ListCopy {
    std::int16_t questionCount = 0;
    std::int16_t askCount = 0;
    std::uint16_t answerTime = 0;
    std::array<Question, MaxQuestions> questions{};
};

ListCopy lastSaved;
bool anythingToKeep = false;  // false until start-up has cleared the list

bool sameQuestion(const Question& a, const Question& b) {
    if (a.text.view() != b.text.view() || a.correctAnswer != b.correctAnswer) return false;
    for (std::size_t i = 0; i < a.answers.size(); ++i) {
        if (a.answers[i].view() != b.answers[i].view()) return false;
    }
    return true;
}

// A question with nothing in it: no text, no answer, no right answer.
bool emptyQuestion(const Question& q) {
    if (!q.text.empty() || q.correctAnswer != 0) return false;
    for (const auto& answer : q.answers) {
        if (!answer.empty()) return false;
    }
    return true;
}

}  // namespace

void noteListAsInFile(const QuestionList& list) {
    lastSaved.questionCount = list.questionCount;
    lastSaved.askCount = list.askCount;
    lastSaved.answerTime = list.answerTime;
    const int count = fileQuestionCount(list);
    std::copy_n(list.questions.begin() + 1, count, lastSaved.questions.begin());
    anythingToKeep = true;
}

void noteNothingToKeep() {
    anythingToKeep = false;
}

bool listDiffersFromFile(const QuestionList& list) {
    if (!anythingToKeep) return false;
    // Questions all empty (the list wiped, or a new one not yet written)
    // hold nothing of the user's, as at the start.
    const int count = fileQuestionCount(list);
    const auto first = list.questions.begin() + 1;
    if (std::all_of(first, first + count, emptyQuestion)) return false;
    if (list.questionCount != lastSaved.questionCount || list.askCount != lastSaved.askCount ||
        list.answerTime != lastSaved.answerTime) {
        return true;
    }
    for (int n = 1; n <= count; ++n) {
        if (!sameQuestion(list.questions[n], lastSaved.questions[n - 1])) return true;
    }
    return false;
}

void setAnswerTimeAsPlayed(QuestionList& list, std::uint16_t hundredths) {
    if (lastSaved.answerTime == list.answerTime) lastSaved.answerTime = hundredths;
    list.answerTime = hundredths;
}
