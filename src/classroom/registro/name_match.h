// Names matched the way a teacher reads them: "NICOLÒ", "nicolo'" and
// "Nicolo" are one pupil. The game keeps names in code page 437 (see
// classroom/names.h); the key below is what two names must share to be the
// same name in a class.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classroom::registro {

// The name's matching key: letters in lower case without their accents (è,
// é, ê, ë all e; ñ n; ç c), an apostrophe or accent mark written after a
// vowel at the end of a word dropped ("Nicolo'" as "nicolo": the way an
// accent is typed without the key for it), an apostrophe inside a word kept
// (D'Angelo). CP437 in, and the key is CP437 too.
std::string nameKey(std::string_view cp437Name);

bool sameNameLoosely(std::string_view a, std::string_view b);

// The index of the name in names (CP437) that typed (CP437) matches, if any.
std::optional<std::size_t> matchName(const std::vector<std::string>& names, std::string_view typed);

}  // namespace classroom::registro
