// One game: questions drawn at random without repetition, the answers judged
// and scored, the score screen at the end.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "list/question_list.h"

// The game in progress, reset by every game.
extern std::bitset<MaxQuestions + 1> askedSet;  // questions already asked
extern std::int16_t askedSoFar;                 // the one being asked is askedSoFar + 1
extern std::int16_t rightAnswers;
extern std::int32_t score;       // units of 100 points: one per second left
extern std::int16_t lastAnswer;  // 1..3, 0 for a time-out, -1 for Escape
// The limit of one answer in hundredths: answerTime's whole seconds and 98
// hundredths (99 hundredths more than the whole seconds), held in 32 bits
// since the largest answerTime plus 99 does not fit its 16.
extern std::int32_t answerLimit;

// Draws the next question not yet asked and shows the counters.
int pickQuestion();
// The points of an answer given elapsed hundredths into the wait: the whole
// seconds the countdown still shows, 0 once it shows 0 or the time is out.
std::int32_t answerPoints(int elapsed);
// Shows the chosen digit, counts and scores the answer, plays its feedback.
void judgeAnswer(int n, int answer, int elapsed);
// The two score pages.
void showScoreScreen();
// The list file's name without its path and its four-character extension:
// C:\GIOCHI\STORIA.ZMO gives STORIA.
std::string bareFileName(std::string_view path);
