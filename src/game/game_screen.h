// The game screen. Every position is given in a virtual space the size of the
// text screen, 80 columns by 25 rows with row 1 at the bottom, and turned into
// the pixels of whichever mode the game runs in; text sizes come from a table
// of ten styles with a size for each adapter.
#pragma once

#include <cstdint>
#include <string>

// The pixel column and row of a virtual column and row (fractions allowed).
// Written X(v) and Y(v) in the comments.
int toScreenX(double v);
int toScreenY(double v);
// The device window the conversion maps to: (0, 0) to (maxX, maxY). Set by
// drawGameScreen from the mode it started.
void setScreenWindow(int maxX, int maxY);

// The ten text styles: codes 1-10, a font of the graphics library and a size
// for the driver in use (graphDriver). Any other driver draws every style at
// size 0; a code outside 1..10 is font 0 at size 0.
struct TextStyle {
    int font = 0;
    int size = 0;
    bool operator==(const TextStyle&) const = default;
};
TextStyle textStyle(int code, int driver);
void applyTextStyle(int code);
// Loads every stroked font of the styles (the score pages draw with two of
// them too), in graphics mode: the graphics library's result for the first
// that cannot be read, or its code for success.
int loadGameFonts();

// Starts graphics mode with graphDriver and graphMode and draws the empty
// game screen: frame, logo, counters panel, time and score boxes, question
// and answer boxes, the clock, the background.
void drawGameScreen();
// Fills the clock face anew, wiping whatever was written on it.
void refillClockFace();
// Clears the inside of the question box and of the answer box.
void clearPlayAreas();
// Writes the digit d on the clock.
void showAnswerDigit(int d);
// The counters panel: which question of the game this is, its number in the
// list, the right answers so far.
void showCounters(int ordinal, int total, int number, int right);
// The score box; score is in units of 100 points.
void showScore(std::int32_t score);
// A score as shown: its digits and "00", or "0" for none.
std::string scoreText(std::int32_t score);
// Nested outlines close in from the screen's edges to its middle, one every
// CurtainStepMs.
inline constexpr int CurtainStepMs = 2;
void closingCurtain();
