// The text screen as the user reads it, in UTF-8: for a terminal left
// behind, the page's tools and the scripts' tests.
#pragma once

#include <string>

namespace hosts {

// Row y (1-25) as it shows (code 0 as a blank); without its trailing blanks
// when trimEnd.
std::string shownRow(int y, bool trimEnd = false);
// The 25 rows, each ended by a line break.
std::string shownScreen(bool trimRowEnds = false);

}  // namespace hosts
