// A question's text for screens of every width. The list's line breaks were
// made for the game's box of 38 columns; a phone or a projector wraps the
// text itself, so the lines are joined into flowing text, keeping only the
// breaks an author meant: a blank line, and the line of each list item (a
// line starting with a list mark: "-", "*", "+", "•", "·", "■", "►", "→",
// or a number or a letter with ")", a number with ".", then a blank). The
// last word of each line so made, when short, is bound to the word before
// it by a no-break space, so that it never stands alone on a line.
#pragma once

#include <string>
#include <string_view>

namespace classroom {

inline constexpr char NoBreakSpace = '\xFF';  // code page 437's no-break space
inline constexpr int ShortLastWordChars = 6;

// CP437 text in, with its line-break marks (LineBreak of quiz.h); the same
// text flowing out: a line-break mark only before a list item, two for a
// blank line, the blanks around a joined break one blank, the blanks at both
// ends of every line and the empty lines at both ends of the text dropped.
std::string flowingText(std::string_view text);

}  // namespace classroom
