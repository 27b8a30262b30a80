// The whole text screen as files a person can read, and its comparison with
// them, so that a stray character (or colour) anywhere shows:
//
//   the text grid     25 lines in UTF-8, one a row; blanks at the end of a
//                     line may be left out (an editor drops them)
//   the colour grid   lines "L=HH" first, each a letter and the attribute it
//                     stands for (two hex digits: blink and paper, then
//                     ink), then 25 lines of 80 letters, one a cell
//
// Lines starting with "#" are comments in the colour grid. Code 0 counts as
// a blank.
#pragma once

#include <string>

namespace headless {

// The screen as a text grid (blanks at the line ends dropped) and as a
// colour grid (letters given in the order the attributes first come).
std::string textGrid();
std::string colourGrid();

// Compares the screen with a grid file's contents: "" when they agree,
// otherwise what differs, row by row (or why the file is not a grid).
std::string compareTextGrid(const std::string& expected);
std::string compareColourGrid(const std::string& expected);

}  // namespace headless
