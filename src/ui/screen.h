// The text-mode screen primitives every screen is built from: positioned
// text, the full-screen clear, the animated shadowed box, bright text, the
// help line on row 25, the speaker beep and the cursor shapes. They set the
// window and colours and leave them set.
#pragma once

#include <string_view>

void writeAt(int column, int row, std::string_view text, int ink, int paper);
void writeLineAt(int column, std::string_view text);
void clearScreen(int ink, int paper);
// Afterwards the window is x1..x2, y1..y2+1 and the cursor on the top-left corner.
void openBox(int x1, int y1, int x2, int y2, int ink, int paper);
void writeBright(std::string_view text);
// The double-framed title block over the top of a box, at box column 2: the
// title line (with its ║ at both ends) between "╔══…╗" and "╚══…╝" of its width.
void writeTitleBlock(std::string_view title);
void showHelpLine(std::string_view text);
void beep(int hz, int durationMs);

void hideCursor();
void blockCursor();
void normalCursor();
