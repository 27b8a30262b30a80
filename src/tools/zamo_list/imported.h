// What a reader of one of the text formats hands over: the questions it took,
// still in UTF-8, and the problems it met, each tied to where it stands in
// the input.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tools/zamo_list/source_text.h"

namespace zamolist {

// A text as read, UTF-8, '\n' for a line break; offset is where its raw form
// begins in the input (NoOffset when not known), so that a character of it
// can be found again for a message.
struct TextField {
    std::string utf8;
    std::size_t offset = NoOffset;
};

struct ImportedQuestion {
    std::size_t offset = NoOffset;  // where the question begins
    std::string name;               // its name in the input, when it has one
    TextField text;
    std::array<TextField, 3> answers;
    int correctAnswer = 0;  // 1..3
};

struct Problem {
    std::size_t offset = NoOffset;  // NoOffset: the file as a whole
    std::string name;               // of the question, when it has one
    std::string message;            // Italian, without the position
    bool withColumn = false;        // the offset is a character's own place
    bool warning = false;           // said, but the question is taken
};

// A reader keeps far more questions and problems than a list can take, and
// only counts the rest: a huge file then costs no more memory than itself.
inline constexpr std::size_t MaxKeptQuestions = 1000;
inline constexpr std::size_t MaxKeptProblems = 1000;

// Takes each question as soon as a reader has read it; false once it wants
// no more (a list can hold no more), and the reader stops there.
using QuestionSink = std::function<bool(ImportedQuestion&&)>;

struct ParsedInput {
    std::vector<ImportedQuestion> questions;  // those no sink took
    std::vector<Problem> problems;            // each question with a problem is left out
    // How the file was read where it could be read otherwise (CSV's
    // separator, its columns' names): each said once, before the problems.
    std::vector<std::string> notes;
    std::size_t questionsNotKept = 0;
    std::size_t problemsNotKept = 0;
    std::size_t warningsNotKept = 0;
    bool unreadable = false;  // the file as a whole could not be read
    QuestionSink sink;        // when set, it takes the questions
    bool stopped = false;     // the sink wanted no more: the rest was not read

    void add(ImportedQuestion&& q) {
        if (stopped) return;
        if (sink) {
            stopped = !sink(std::move(q));
        } else if (questions.size() < MaxKeptQuestions) {
            questions.push_back(std::move(q));
        } else {
            ++questionsNotKept;
        }
    }
    void add(Problem&& p) {
        if (problems.size() < MaxKeptProblems) {
            problems.push_back(std::move(p));
        } else {
            ++(p.warning ? warningsNotKept : problemsNotKept);
        }
    }
    // A problem of the whole file: nothing of it is taken.
    void addFileProblem(std::size_t offset, std::string message, bool withColumn) {
        add(Problem{offset, {}, std::move(message), withColumn});
        unreadable = true;
    }
};

}  // namespace zamolist
