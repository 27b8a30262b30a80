// Messages quote what a file holds (a question's name, a text, an unknown
// format) and what the user typed (a file name): shown as they are, control
// characters would reach the terminal and could move its cursor, retitle it
// or write its clipboard. Each message line passes through
// cp437::visibleUtf8 first, and a quote is cut to a length.
#pragma once

#include <string>
#include <string_view>

namespace zamolist {

// What a message quotes of a file (a question's name, a tag, an attribute, a
// cell): all of it, or its first MaxQuotedCharacters characters and "…", as
// the piece may be as long as the file.
inline constexpr std::size_t MaxQuotedCharacters = 60;
std::string quotedStart(std::string_view piece);

}  // namespace zamolist
