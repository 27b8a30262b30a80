// One question on the game screen: its text and answers typed a character at
// a time with their tones, the wait for the answer against the countdown, and
// the feedback on the clock face.
#pragma once

#include <string>
#include <string_view>

// Milliseconds per typed character.
inline constexpr int QuestionTypingDelay = 60;
inline constexpr int AnswerTypingDelay = 15;

// Writes text a character at a time in the text style in force, from (x, y)
// or, when centred, with every line centred on the screen; "║" starts a new
// line one virtual row further down. Keys pressed meanwhile serve only as hot
// keys.
void typeText(int x, int y, std::string_view text, int delayMs, bool centred);
// The pixel column at which the line beginning at position from (1-based)
// starts when centred on the screen.
int centredLineX(std::string_view text, int from);
// The tone and pause after one typed character: about delayMs in all.
void typingTone(char ch, int delayMs);
void typeQuestion(int n);
void typeAnswers(int n);
// Reads and drops every key waiting.
void flushKeyboard();

struct WaitResult {
    char key = 0;  // "1", "2", "3" or Escape when decided
    bool decided = false;
    bool timedOut = false;
    int elapsed = 0;  // hundredths of a second from the start of the wait
};
// Waits for "1", "2", "3" or Escape while the countdown shows the seconds
// left of limit (hundredths), ticking each second with sound on. The time of
// day runs from 00:00:00.00 during the wait and is set back afterwards to the
// time it would have shown.
WaitResult waitForAnswer(int limit);
// The answer (1-3, 0 for a time-out, -1 for Escape) and its elapsed time.
struct Answer {
    int answer = 0;
    int elapsed = 0;
};
Answer readAnswer(int limit);

void feedbackTimeOut();
void feedbackGameOver();
void feedbackRight();
void feedbackWrong();
