// The one run sequence of every host (the window, the terminal, the page,
// zamo-script): the host attached, the program run until it ends by itself
// or the host stops it (platform::StopProgram), the host detached; then the
// host's own closing, and after an end the user did not choose the questions
// in memory kept. What a host opens before it stays the host's.
#pragma once

#include <functional>

#include "platform/host.h"

namespace hosts {

struct ProgramEnd {
    int exitCode = 0;
    bool chosen = false;  // the program ended by itself ("Fine"); false when the host stopped it
};

struct RunSteps {
    // Once the program has ended and the host is detached.
    std::function<void(const ProgramEnd&)> close;
    // After close, when the end was not chosen (the window closed, the
    // terminal gone, a signal).
    std::function<void()> keepQuestions;
};

ProgramEnd runProgram(platform::Host& host, const RunSteps& steps = {});

}  // namespace hosts
