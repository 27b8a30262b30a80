/*
 * Runs the program between attaching and detaching the host, turning a stop exception into an
 * ordinary result.
 */
#include "hosts/common/program_run.h"

#include "shell/program.h"

namespace hosts {

ProgramEnd runProgram(platform::Host& host, const RunSteps& steps) {
    ProgramEnd end;
    platform::attachHost(&host);
    try {
        end.exitCode = zamoMain();
        end.chosen = true;
    } catch (const platform::StopProgram& stop) {
        end.exitCode = stop.exitCode;
    }
    // Reached after either kind of end, so the closing steps run with no host attached.
    platform::attachHost(nullptr);
    if (steps.close) steps.close(end);
    if (!end.chosen && steps.keepQuestions) steps.keepQuestions();
    return end;
}

}  // namespace hosts
