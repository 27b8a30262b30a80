// The two commands that write the list to a question file: saveList (to the
// list's own file, asking for a name only while it has none) and saveListAs
// (always asks; writes a copy).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

void saveList();
void saveListAs();

// The name entry screen: the accepted input in upper case followed by the
// extension, or the extension alone when nothing was typed.
std::string enterFileName(std::string_view extension);

enum class NameCheck {
    Accepted,
    TooLong,  // more than 10 characters: asked again without a word
    Refused,  // "Nome file non accettabile!"
};
// The test of a typed name (before upper-casing): at most 10 characters, an
// optional drive letter and ":", then only ! # $ % & ' ( ) - 0-9 @ A-Z ^ _ { }.
NameCheck checkFileName(std::string_view typed);

// "ATTENZIONE! Il nome ... esiste gia' sul disco." Returns 'S' or 'N'.
char overwriteWarning(std::string_view name);

// A name as enterFileName returns it, split for saving.
struct SplitName {
    std::string bareName;   // without the drive prefix: "TEST.ZMO"; its name cut to 8
    std::string drive;      // "A:" when none was typed
    std::string directory;  // that drive's current directory without a trailing "\"
};
SplitName splitFileName(std::string_view name);

// The progress boxes fit paths up to these lengths; longer ones are cut.
inline constexpr std::size_t SaveBoxMaxPath = 64;
inline constexpr std::size_t SaveAsBoxMaxPath = 53;
