// zamo: the program for a person, in an SDL window or in the terminal.
//
// The launcher chooses where the program is shown (the program itself reads
// no settings): ZAMO_HOST=terminal or ZAMO_HOST=sdl forces a host; without it
// the terminal host runs when standard input and output are a terminal.
// ZAMO_GRAPHICS=sixel, kitty or none tells the terminal host how graphics
// mode is shown, instead of asking the terminal.
// Then: the real clock, the drives, the speaker, the host attached, the
// program run, the terminal left as found, the program's exit code returned.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/drive_setup.h"
#include "hosts/sdl/sdl_audio.h"
#include "hosts/terminal/renderer.h"
#include "hosts/terminal/terminal_host.h"
#include "hosts/terminal/terminal_probe.h"
#include "hosts/terminal/tty.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "shell/program.h"

namespace {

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

term::TerminalHost* runningHost = nullptr;

// The program may end the process itself (std::exit): the terminal is still
// left as found, with the program's last screen kept below the shell's.
void closeAtExit() {
    if (runningHost) runningHost->close(true);
}

}  // namespace

int main(int, char** argv) {
    const std::string_view choice = environment("ZAMO_HOST");
    if (choice == "sdl") {
        std::fprintf(stderr,
                     "zamo: the SDL window host is not built yet; use ZAMO_HOST=terminal\n");
        return 2;
    }
    if (!choice.empty() && choice != "terminal") {
        std::fprintf(stderr, "zamo: ZAMO_HOST must be terminal or sdl, not \"%.*s\"\n",
                     static_cast<int>(choice.size()), choice.data());
        return 2;
    }
    const std::string_view graphicsValue = environment("ZAMO_GRAPHICS");
    const auto graphics = term::parseGraphicsRequest(graphicsValue);
    if (!graphics) {
        std::fprintf(stderr, "zamo: ZAMO_GRAPHICS must be sixel, kitty or none, not \"%.*s\"\n",
                     static_cast<int>(graphicsValue.size()), graphicsValue.data());
        return 2;
    }
    if (!term::tty::stdioIsTerminal()) {
        std::fprintf(stderr,
                     "zamo: standard input and output must be a terminal (there is no window "
                     "host yet)\n");
        return 1;
    }

    platform::resetAll();
    pctime::useRealClock();
    hosts::setUpDrives(hosts::dataDirectoryFromExecutable(argv[0]), driveMappingsFromEnvironment());

    term::TerminalOptions options;
    options.colours = term::chooseColourMode(environment("COLORTERM"), environment("TERM"));
    options.cursorStyle = term::chooseCursorStyle(environment("TERM"));
    options.graphics = *graphics;
    options.askKitty = environment("STY").empty();  // not inside GNU screen
    if (sdlaudio::startSpeakerAudio()) options.setSpeakerHz = sdlaudio::setSpeakerHz;

    static term::TerminalHost host(options);
    std::string error;
    if (!host.open(error)) {
        sdlaudio::stopSpeakerAudio();
        std::fprintf(stderr, "zamo: %s\n", error.c_str());
        return 1;
    }
    runningHost = &host;
    std::atexit(closeAtExit);
    platform::attachHost(&host);

    int exitCode = 0;
    try {
        exitCode = zamoMain();
    } catch (const platform::StopProgram& stop) {
        exitCode = stop.exitCode;
    }

    platform::attachHost(nullptr);
    host.close(true);
    runningHost = nullptr;
    sdlaudio::stopSpeakerAudio();
    if (const std::uint64_t dropped = host.pasteKeysDropped()) {
        std::fprintf(stderr, "zamo: a paste longer than %zu keys was cut: %llu keys were dropped\n",
                     term::TerminalHost::kMaxPasteKeys, static_cast<unsigned long long>(dropped));
    }
    return exitCode;
}
