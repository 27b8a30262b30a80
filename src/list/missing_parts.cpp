/*
 * Judges a question part by part, and scans the slots downwards for the last one that lacks
 * nothing.
 */
#include "list/missing_parts.h"

MissingParts missingParts(const Question& q) {
    MissingParts missing;
    missing.text = q.text.empty();
    for (int j = 0; j < 3; ++j) missing.answers[j] = q.answers[j].empty();
    missing.correctAnswer = q.correctAnswer == 0;
    return missing;
}

bool isIncomplete(const QuestionList& list, int number) {
    return missingParts(list.questions[number]).any();
}

int lastCompleteQuestion(const QuestionList& list) {
    int n = MaxQuestions;  // every slot, also those above questionCount
    while (isIncomplete(list, n) && n > 1) --n;
    // The loop stops at slot 1 whether or not it is complete, so that slot is tested again.
    if (n == 1 && isIncomplete(list, 1)) n = 0;
    return n;
}
