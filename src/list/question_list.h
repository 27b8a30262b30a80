// The question list: up to 180 multiple-choice questions with the settings of
// a game made from them, a value every procedure of the list is handed. The
// program keeps one, program-wide, for the whole run (listInMemory, and the
// names below that stand for its parts, which its screens use); a tool may
// hold lists of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "list/pstring.h"

// The 350-byte question record, identical in memory and in the file.
struct Question {
    PString<255> text;                   // 0xBA (║) starts a new line
    std::array<PString<30>, 3> answers;  // answers 1..3 at [0..2]
    std::uint8_t correctAnswer = 0;      // 1..3; 0 = not set
};
static_assert(sizeof(Question) == 350);

inline constexpr int MaxQuestions = 180;
inline constexpr int MaxLineBreaks = 8;
inline constexpr char LineBreakMark = '\xBA';  // ║

// "ZAMO V5.0" and its credit: the writing program, in every file header.
inline constexpr std::string_view programBanner = "ZAMO V5.0 - Edizione per Linux";
static_assert(programBanner.size() == 30);

// What a new list holds: one question to type, asked once, 20 seconds an
// answer, dated "today" and made by this program.
inline constexpr std::int16_t DefaultQuestionCount = 1;
inline constexpr std::int16_t DefaultAskCount = 1;
inline constexpr std::uint16_t DefaultAnswerTime = 2000;  // hundredths of a second
inline constexpr std::string_view DefaultListDate = "Data: oggi";
inline constexpr std::string_view DefaultListCreator = programBanner.substr(0, 10);

struct QuestionList {
    // questions[1..MaxQuestions]; slot 0 is unused so numbers read as on screen.
    std::array<Question, MaxQuestions + 1> questions{};
    std::int16_t questionCount = DefaultQuestionCount;
    std::int16_t askCount = DefaultAskCount;
    std::uint16_t answerTime = DefaultAnswerTime;  // hundredths of a second
    std::string fileName;                          // up to 255 characters
    std::string date{DefaultListDate};             // up to 30
    std::string creator{DefaultListCreator};       // up to 30
};

// The program's list, and its parts by the names the program uses.
extern QuestionList listInMemory;
extern std::array<Question, MaxQuestions + 1>& questions;
extern std::int16_t& questionCount;
extern std::int16_t& askCount;
extern std::uint16_t& answerTime;
extern std::string& listFileName;
extern std::string& listDate;
extern std::string& listCreator;

void clearQuestion(Question& q);
// Every slot blank, no file name, the default date and creator; the count,
// the questions per game and the answer time stay.
void clearList(QuestionList& list);
// clearList, and the count, the questions per game and the answer time of a
// new list too.
void resetList(QuestionList& list);
int countChar(std::string_view text, char ch);
