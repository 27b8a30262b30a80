// The three small dialogs for the list's numbers (time per answer, questions
// in the list, questions per game) and the questions menu.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The number conversion of the input field: leading blanks, an optional sign,
// then decimal digits or "$" and hexadecimal digits (either case), and
// nothing after them; the value must fit in a signed 32-bit integer. On
// success errorPos is 0; otherwise value is 0 and errorPos is the 1-based
// position where the conversion stopped (the end of the text plus one when
// the digits are missing; the digit that overflows).
void convertNumber(std::string_view text, std::int32_t& value, int& errorPos);

// The input field on row 9 of an open dialog box: the typed text (its first
// 30 characters), its value and the error position.
void readNumber(std::string& text, std::int32_t& value, int& errorPos);

void askAnswerTime();        // "M O D I F I C A   T E M P O": 1..99 seconds
void askQuestionCount();     // "N U M E R O   D O M A N D E": 1..180
void askQuestionsPerGame();  // "N . D O M .   D A   F A R E": 1..questionCount

// "D O M A N D E": edit the list, start a new one, or go back.
void questionsMenu();
