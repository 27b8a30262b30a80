// The question list: up to 180 multiple-choice questions with the settings of
// a game made from them, program-wide for the whole run.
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

// questions[1..MaxQuestions]; slot 0 is unused so numbers read as on screen.
extern std::array<Question, MaxQuestions + 1> questions;
extern std::int16_t questionCount;
extern std::int16_t askCount;
extern std::uint16_t answerTime;  // hundredths of a second
extern std::string listFileName;  // up to 255 characters
extern std::string listDate;      // up to 30
extern std::string listCreator;   // up to 30

void clearQuestion(Question& q);
void clearList();
void clearMemory();
int countChar(std::string_view text, char ch);
