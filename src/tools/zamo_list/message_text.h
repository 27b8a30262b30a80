// Messages quote what a file holds (a question's name, a text, an unknown
// format) and what the user typed (a file name): shown as they are, control
// characters would reach the terminal and could move its cursor, retitle it
// or write its clipboard. Each message line passes through visible() first.
#pragma once

#include <string>
#include <string_view>

namespace zamolist {

// The text with every control character written out: a C0 control or DEL as
// \x1b, a C1 control as \u009b, a byte that is no UTF-8 as \xe8. A line
// break becomes \x0a too, so a message stays on its line.
std::string visible(std::string_view text);

// What a message quotes of a file (a question's name, a tag, an attribute, a
// cell): all of it, or its first MaxQuotedCharacters characters and "…", as
// the piece may be as long as the file.
inline constexpr std::size_t MaxQuotedCharacters = 60;
std::string quotedStart(std::string_view piece);

}  // namespace zamolist
