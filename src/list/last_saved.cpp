/*
 * Keeps a second copy of the counts, the answer time and the counted questions, and compares the
 * list in memory with it. noteListAsInFile takes the copy and switches the comparison on;
 * noteNothingToKeep switches it off and leaves the copy as it was, and listDiffersFromFile then
 * answers false at once.
 */
#include "list/last_saved.h"

#include <algorithm>
#include <array>

#include "list/question_list.h"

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

// Keeps an odd count from reaching past the arrays: 200 gives 180, -3 gives 0.
int countedQuestions(std::int16_t count) {
    return std::clamp<int>(count, 0, MaxQuestions);
}

bool sameQuestion(const Question& a, const Question& b) {
    if (a.text.view() != b.text.view() || a.correctAnswer != b.correctAnswer) return false;
    for (std::size_t i = 0; i < a.answers.size(); ++i) {
        if (a.answers[i].view() != b.answers[i].view()) return false;
    }
    return true;
}

}  // namespace

void noteListAsInFile() {
    lastSaved.questionCount = questionCount;
    lastSaved.askCount = askCount;
    lastSaved.answerTime = answerTime;
    const int count = countedQuestions(questionCount);
    std::copy_n(questions.begin() + 1, count, lastSaved.questions.begin());
    anythingToKeep = true;
}

void noteNothingToKeep() {
    anythingToKeep = false;
}

bool listDiffersFromFile() {
    if (!anythingToKeep) return false;
    if (questionCount != lastSaved.questionCount || askCount != lastSaved.askCount ||
        answerTime != lastSaved.answerTime) {
        return true;
    }
    // The raw counts are equal by now, so one bound serves both sides, and entries of the copy
    // left over from a longer list are not looked at.
    const int count = countedQuestions(questionCount);
    for (int n = 1; n <= count; ++n) {
        if (!sameQuestion(questions[n], lastSaved.questions[n - 1])) return true;
    }
    return false;
}

void setAnswerTimeAsPlayed(std::uint16_t hundredths) {
    // Must come before the list's own time changes. With both at 1550 the copy goes to 1500 too; a
    // copy holding 2000 stays, and the list still differs.
    if (lastSaved.answerTime == answerTime) lastSaved.answerTime = hundredths;
    answerTime = hundredths;
}
