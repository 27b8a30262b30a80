// zamo: the program for a person, in an SDL window or in the terminal.
//
// The launcher chooses where the program is shown (the program itself reads
// no settings): ZAMO_HOST=sdl or ZAMO_HOST=terminal forces a host; without it
// the window opens when there is a display (DISPLAY or WAYLAND_DISPLAY set
// and SDL's video starts), and the terminal host runs otherwise.
// ZAMO_GRAPHICS=sixel, kitty or none tells the terminal host how graphics
// mode is shown, instead of asking the terminal.
// ZAMO_SDL_STATS=FILE writes the window's figures to FILE at the end.
// The command line takes --help and --version alone (everything else is
// chosen in the program's menus); anything else is refused before a host
// starts. Then: the real clock, the drives, the speaker, the host attached, the
// program run, the desktop or the terminal left as found, the program's exit
// code returned (or, after a signal that asked it to end, the process ended
// by that signal).
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/crash_recovery.h"
#include "hosts/common/drive_setup.h"
#include "hosts/common/end_by_signal.h"
#include "hosts/common/program_run.h"
#include "hosts/common/stale_temporaries.h"
#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/sdl_window_host.h"
#include "hosts/sdl/stop_signals.h"
#include "hosts/sdl/window_stats.h"
#include "hosts/terminal/renderer.h"
#include "hosts/terminal/terminal_host.h"
#include "hosts/terminal/terminal_probe.h"
#include "hosts/terminal/tty.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/host.h"
#include "shell/program.h"
#include "tools/cli/italian_cli.h"

namespace {

// Outside text echoed in a message, a backslash doubled so that the echo is
// unambiguous.
std::string shownDoubled(std::string_view text) {
    return cp437::visibleUtf8(text, cp437::Backslash::Doubled);
}

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The drives beyond C: and A:: D: the home directory, then ZAMO_DRIVE_<L>=<dir>
// for any letter (empty: nothing behind it).
std::vector<hosts::DriveMapping> driveMappingsFromEnvironment() {
    std::vector<hosts::DriveMapping> mappings;
    mappings.push_back({'D', std::string(environment("HOME"))});
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string name = std::string("ZAMO_DRIVE_") + letter;
        if (const char* dir = std::getenv(name.c_str())) mappings.push_back({letter, dir});
    }
    return mappings;
}

term::TerminalHost* runningTerminal = nullptr;
sdlhost::WindowHost* runningWindow = nullptr;

// After an end the user did not choose (the window closed, the terminal gone,
// a signal): a list that differs from what was last loaded or saved goes to a
// recovery file, and stderr says where. A second signal meanwhile waits until
// the file is whole.
void keepQuestions() {
    const hosts::EndingSignalsHeld held;
    noteRecoveryDateNow();
    if (const char* said = hosts::keepQuestionsInRecoveryFile()) std::fputs(said, stderr);
}

// The process may end in the middle of the run (std::exit, or Xlib when the
// display is gone): the questions in memory are kept, the terminal is left as
// found, with the program's last screen kept below the shell's, and the
// window goes with the process.
void closeAtExit() {
    if (runningTerminal || runningWindow) keepQuestions();
    if (runningTerminal) runningTerminal->close(true);
    // The display may be gone: the window goes with the process.
    if (runningWindow) runningWindow->forsake();
}

// The window: 1 with a message when it cannot be opened; nothing when it
// may not be tried and the terminal is to run instead.
std::optional<int> runInWindow(bool forced) {
    sdlhost::WindowOptions options;
    options.setSpeakerHz = sdlaudio::setSpeakerHz;
    options.startSpeaker = sdlaudio::startSpeakerAudio;
    static sdlhost::WindowHost host(options);
    std::string error;
    if (!host.open(error)) {
        if (!forced) return std::nullopt;  // the terminal's turn
        std::fprintf(stderr, "zamo: %s\n", error.c_str());
        return 1;
    }
    runningWindow = &host;
    std::atexit(closeAtExit);  // after the host is made, so it runs before the host goes
    hosts::RunSteps steps;
    steps.close = [&](const hosts::ProgramEnd&) {
        host.close();
        runningWindow = nullptr;
    };
    steps.keepQuestions = keepQuestions;
    const int exitCode = hosts::runProgram(host, steps).exitCode;
    sdlaudio::stopSpeakerAudio();
    const std::string_view statsPath = environment("ZAMO_SDL_STATS");
    if (!statsPath.empty() && !sdlhost::writeWindowStats(std::string(statsPath), host.stats()))
        std::fprintf(stderr, "zamo: the window's figures could not be written\n");
    sdlhost::endByStopSignal();
    sdlhost::releaseStopSignals();
    return exitCode;
}

int runInTerminal(bool forced, term::GraphicsRequest graphics) {
    if (!term::tty::stdioIsTerminal()) {
        std::fprintf(stderr, forced ? "zamo: standard input and output must be a terminal\n"
                                    : "zamo: there is no display for a window, and standard "
                                      "input and output must be a terminal\n");
        return 1;
    }
    term::TerminalOptions options;
    options.colours = term::chooseColourMode(environment("COLORTERM"), environment("TERM"));
    options.cursorStyle = term::chooseCursorStyle(environment("TERM"));
    options.graphics = graphics;
    options.askKitty = environment("STY").empty();  // not inside GNU screen
    options.setSpeakerHz = sdlaudio::setSpeakerHz;
    options.startSpeaker = sdlaudio::startSpeakerAudio;

    static term::TerminalHost host(options);
    std::string error;
    if (!host.open(error)) {
        sdlaudio::stopSpeakerAudio();
        std::fprintf(stderr, "zamo: %s\n", error.c_str());
        return 1;
    }
    runningTerminal = &host;
    std::atexit(closeAtExit);
    // The session's handlers go with its close: a second signal waits from
    // then until the questions are kept.
    std::optional<hosts::EndingSignalsHeld> held;
    hosts::RunSteps steps;
    steps.close = [&](const hosts::ProgramEnd&) {
        held.emplace();
        host.close(true);  // stderr, held meanwhile, is the terminal's again
        runningTerminal = nullptr;
        sdlaudio::stopSpeakerAudio();
    };
    steps.keepQuestions = keepQuestions;
    const int exitCode = hosts::runProgram(host, steps).exitCode;
    held.reset();
    if (const std::uint64_t dropped = host.pasteKeysDropped()) {
        std::fprintf(stderr, "zamo: a paste longer than %zu keys was cut: %llu keys were dropped\n",
                     term::TerminalHost::MaxPasteKeys, static_cast<unsigned long long>(dropped));
    }
    hosts::endBySignal(term::tty::endSignal());
    return exitCode;
}

// --help and --version print and end the program (0); a wrong command line
// says so on stderr (2); nothing is what a person starts the program with.
std::optional<int> endByCommandLine(int argc, char** argv) {
    CLI::App app{
        "zamo: ZAMO, il programma per scrivere elenchi di domande a scelta multipla\n"
        "(Creazione) e giocarli come quiz a tempo (Gioca). Tutto si sceglie nei suoi menu.",
        "zamo"};
    cli::italianHelp(app);
    app.set_version_flag("-V,--version", "zamo " ZAMO_VERSION, "mostra la versione ed esce");
    app.footer(
        "Con uno schermo grafico (DISPLAY o WAYLAND_DISPLAY) si apre in una finestra,\n"
        "altrimenti nel terminale, che deve essere di almeno 80x25.\n"
        "Variabili d'ambiente: ZAMO_HOST=sdl o terminal sceglie la finestra o il\n"
        "terminale; ZAMO_GRAPHICS=sixel, kitty o none dice come il terminale mostra la\n"
        "grafica; ZAMO_DRIVE_<L>=CARTELLA fa del drive L quella cartella (vuota: nessun\n"
        "drive); ZAMO_SDL_STATS=FILE scrive le misure della finestra alla fine.\n"
        "Uscita: 0 fine dal menu o finestra chiusa, 1 né finestra né terminale,\n"
        "2 riga di comando o variabile d'ambiente sbagliata. Il resto in: man zamo");
    // Help or version on stdout; what was typed wrong with its control
    // characters written out.
    return cli::parseCommandLine(app, "zamo", argc, argv, shownDoubled);
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> exitCode = endByCommandLine(argc, argv)) return *exitCode;
    const std::string_view choice = environment("ZAMO_HOST");
    if (!choice.empty() && choice != "terminal" && choice != "sdl") {
        std::fprintf(stderr, "zamo: ZAMO_HOST must be terminal or sdl, not \"%s\"\n",
                     shownDoubled(choice).c_str());
        return 2;
    }
    const std::string_view graphicsValue = environment("ZAMO_GRAPHICS");
    const auto graphics = term::parseGraphicsRequest(graphicsValue);
    if (!graphics) {
        std::fprintf(stderr, "zamo: ZAMO_GRAPHICS must be sixel, kitty or none, not \"%s\"\n",
                     shownDoubled(graphicsValue).c_str());
        return 2;
    }
    const bool display = !environment("DISPLAY").empty() || !environment("WAYLAND_DISPLAY").empty();

    platform::resetAll();
    pctime::useRealClock();
    hosts::setUpDrives(hosts::dataDirectoryFromExecutable(argv[0]), driveMappingsFromEnvironment());
    hosts::prepareCrashRecovery();
    // A list a killed save left whole is kept, and said before the host takes the terminal.
    for (const std::string& said : hosts::removeStaleTemporaries())
        std::fputs(said.c_str(), stderr);

    if (choice == "sdl" || (choice.empty() && display)) {
        if (const std::optional<int> exitCode = runInWindow(choice == "sdl")) return *exitCode;
    }
    return runInTerminal(choice == "terminal", *graphics);
}
