// zamo-script: runs the whole program in the headless host under the virtual
// clock, driven by a script of commands (key, text, wait, until, expect,
// screen, png, tones, mouse, joystick, end, and time checks).
//
// The runner is the host: the program polls, the platform pumps the runner,
// and the runner carries out script lines at those moments. Keys are queued at
// once; any other command waits until the program has read every queued key
// and polls the keyboard again with nothing waiting.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

namespace headless {

struct ScriptLine {
    int number;        // 1-based line number in the file
    std::string text;  // the line without its end-of-line
};

struct RunResult {
    int exitCode = 0;     // 0 ran to its end, 1 a command failed
    std::string message;  // names the script line on failure
    bool programEnded = false;
    int programExitCode = 0;
};

// Reads a script; false when the file cannot be read.
bool readScript(const std::string& path, std::vector<ScriptLine>& lines);

// Runs the program (zamoMain) against the script. The platform must be reset
// and the virtual clock set up by the caller.
RunResult runScript(const std::vector<ScriptLine>& lines);

}  // namespace headless
