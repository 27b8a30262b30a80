/*
 * Defines the program-wide list and the operations that blank it. resetList restores the three
 * numbers and hands the rest to clearList, which blanks the slots one by one through
 * clearQuestion.
 */
#include "list/question_list.h"

#include <algorithm>

QuestionList listInMemory;
// These names are references into listInMemory, not copies: a write through either is seen through
// the other, and a function given another list must use its parameter instead.
std::array<Question, MaxQuestions + 1>& questions = listInMemory.questions;
std::int16_t& questionCount = listInMemory.questionCount;
std::int16_t& askCount = listInMemory.askCount;
std::uint16_t& answerTime = listInMemory.answerTime;
std::string& listFileName = listInMemory.fileName;
std::string& listDate = listInMemory.date;
std::string& listCreator = listInMemory.creator;

void clearQuestion(Question& q) {
    // Blanks in every position, so a new list reaches the disk without stale memory.
    q.text.blank();
    for (PString<30>& answer : q.answers) answer.blank();
    q.correctAnswer = 0;
}

void clearList(QuestionList& list) {
    // Slot 0 is passed over; the last index, 180, exists because the array has one element more
    // than MaxQuestions.
    for (int n = 1; n <= MaxQuestions; ++n) clearQuestion(list.questions[n]);
    list.fileName.clear();
    list.date = DefaultListDate;
    list.creator = DefaultListCreator;
}

void resetList(QuestionList& list) {
    list.questionCount = DefaultQuestionCount;
    list.askCount = DefaultAskCount;
    list.answerTime = DefaultAnswerTime;
    clearList(list);
}

int countChar(std::string_view text, char ch) {
    return static_cast<int>(std::count(text.begin(), text.end(), ch));
}
