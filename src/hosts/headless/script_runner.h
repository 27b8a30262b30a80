// zamo-script: runs the whole program in the headless host under the virtual
// clock, driven by a script of commands (key, text, wait, until, expect,
// colour, compare, compare-colours, screen, png, tones, mouse, joystick,
// plug, unplug, adapter, time, print, end).
//
// The whole script is read and checked before the program starts: a line
// that is not a command, or a number out of its range, stops the run before
// anything happens. Then the runner is the host: the program polls, the
// platform pumps the runner, and the runner carries out script lines at those
// moments. Keys are typed ahead at once and reach the program's keyboard
// buffer as it reads; any other command waits until the program has read
// every key (see kinds of timing in script_runner.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

struct ScriptLine {
    int number;        // 1-based line number in the file
    std::string text;  // the line without its end-of-line
};

struct CommandRule;

// One checked script line.
struct Command {
    const CommandRule* rule = nullptr;
    const ScriptLine* line = nullptr;
    std::vector<std::int64_t> numbers;
    std::string text;                // REST, in CP437 (a path stays as written)
    std::vector<std::uint8_t> keys;  // key: codes, extended keys as 0 then the scan code
    bool hasOptionalNumber = false;  // end: a code was given
};

struct RunResult {
    int exitCode = 0;     // 0 ran to its end, 1 a command failed
    std::string message;  // names the script line on failure
    bool programEnded = false;
    int programExitCode = 0;
};

// Reads a script; false when the file cannot be read.
bool readScript(const std::string& path, std::vector<ScriptLine>& lines);

// Checks every line; on the first bad one, false with a message naming it.
// Comment lines (#…) and empty lines are left out of commands.
bool parseScript(const std::vector<ScriptLine>& lines, std::vector<Command>& commands,
                 std::string& error);

// Runs the program (zamoMain) against the commands. The platform must be reset,
// the clock and the drives set up by the caller. The grid files of compare
// and compare-colours are named relative to scriptDirectory.
RunResult runScript(const std::vector<Command>& commands, const std::string& scriptDirectory = ".");

// The bounds the parser holds numbers to.
inline constexpr std::int64_t MaxWaitMs = 24LL * 60 * 60 * 1000;  // a day of program time
inline constexpr std::int64_t MaxTimeMs = 1000LL * 24 * 60 * 60 * 1000;
inline constexpr std::size_t MaxLoggedTones = 250'000;

}  // namespace headless
