// The full-screen editor of the questions in memory: four text fields and the
// correct-answer number of one question at a time, moving between questions,
// copy / swap / empty, and the disk commands F2, Ctrl+F2 and F3.
#pragma once

#include <cstdint>

// Runs on question 1 until Esc; changes the list in place.
void editQuestions();

// Rows 1 to 11: the number, the text (running over the right edge onto the
// next rows), the three answers and the correct-answer number.
void showQuestion(int number);
// The key help on rows 18 to 25.
void showEditorKeys();
// One cell of field editField (1 text, 2-4 answers, 5 correct answer) at
// position pos, in the given colours; leaves the hardware cursor on it.
void drawEditCell(int pos, int editField, int ink, int paper, int number);
// Chooses a question number with F9/F10 (or C/D), previewing each one:
// 1..questionCount, or 0 for Esc.
int pickQuestionNumber(int column, int row, int initial);

// The codes that can be typed into a field: 32-126, 128-178, 224-254.
bool isTypable(std::uint8_t code);

// Typing at the end of a full text moves the cursor on, up to the last cell
// of row 6.
inline constexpr int MaxTextCursor = 313;
// An answer's cursor stays on its 30 characters or the cell after them, also
// when an answer left shorter by copy, swap or empty is typed into.
inline constexpr int MaxAnswerCursor = 31;
