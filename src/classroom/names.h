// The names pupils give themselves: typed on a phone (UTF-8), kept and shown
// as CP437 text, 1 to 16 characters, unique in the game.
#pragma once

#include <string>
#include <string_view>

namespace classroom {

inline constexpr int MaxNameLength = 16;

enum class NameProblem { None, Empty, TooLong, BadCharacter };

// The name as the game keeps it: blanks at both ends dropped, each run of
// blanks inside one blank, characters code page 437 lacks in their plain
// forms (’ as ', È as E'). A control character, malformed UTF-8 or a
// character with neither a code nor a plain form is refused.
NameProblem readPupilName(std::string_view utf8, std::string& name);

// Two names are the same name when they differ only in the case of letters.
bool sameName(std::string_view a, std::string_view b);
// What names are told apart by: two names are the same name when their keys
// are equal.
std::string nameKey(std::string_view name);

}  // namespace classroom
