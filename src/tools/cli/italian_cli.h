// What the command lines of zamo, zamo-list and zamo-classe share: CLI11's
// words in Italian, the usage error ("PROGRAM: what is wrong", then where
// the help is), CLI11's errors told that way, and the reading of a number
// typed on the command line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace cli {

inline constexpr int ExitUsage = 2;

// The help's labels in Italian, its first column columnWidth wide, every
// option in "Opzioni", and -h, --help described in Italian.
void italianHelp(CLI::App& app, std::size_t columnWidth = 24);

// Says on stderr what is wrong with the command line and where the help is
// (program is how the help is asked for: "zamo-classe registro"); gives
// ExitUsage.
int usageError(std::string_view program, std::string_view message);

// What an error message passes through before it is shown: the control
// characters of what was typed are written out (cp437::visibleUtf8, unless
// the program gives its own way).
using Shown = std::string (*)(std::string_view);

// Parses the command line: nothing when the program goes on; the exit code
// when it is to end at once (0 after the help, on stdout; a wrong line said
// through usageError).
std::optional<int> parseCommandLine(CLI::App& app, std::string_view program, int argc, char** argv,
                                    Shown shown = nullptr);

// A number as typed: digits only, at most mostDigits of them, within
// least..most.
bool readDigits(std::string_view text, std::size_t mostDigits, long least, long most, long& value);

}  // namespace cli
