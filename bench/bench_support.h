// A PC for the benchmarks: the virtual clock, a display that shows graphics,
// the graphics files of the build.
#pragma once

#include <string>
#include <vector>

#include "hosts/common/drive_setup.h"
#include "hosts/headless/queue_host.h"
#include "hosts/headless/script_runner.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graph/graph.h"
#include "platform/host.h"

namespace bench {

struct Adapter {
    const char* name;
    int driver, mode;
};
inline constexpr Adapter Adapters[] = {
    {"CGA", graph::Cga, graph::CgaHi},
    {"Hercules", graph::HercMono, graph::HercMonoHi},
    {"ATT400", graph::Att400, graph::Att400Hi},
    {"VGA", graph::Vga, graph::VgaHi},
};

inline void freshPc() {
    static headless::QueueHost host;  // with nothing queued: a display that shows graphics
    platform::resetAll();
    pctime::useVirtualClock({});
    platform::attachHost(&host);
    // The graphics files on a drive of their own, as start-up finds them.
    dos::mapDrive('G', ZAMO_BUILD_DATA_DIR);
    dos::setGraphicsFilesDirectory("G:\\");
}

// The main menu's text screen as the program draws it, its bar on the first
// entry or (second) on the second: the program run by a script of
// zamo-script's up to there.
inline crt::Screen mainMenuScreen(bool second) {
    platform::resetAll();
    pctime::useVirtualClock({});
    hosts::setUpDrives(ZAMO_BUILD_DATA_DIR, {});
    std::vector<headless::ScriptLine> lines = {{1, "until Z A M O   M E N U"}};
    if (second) {
        lines.push_back({2, "key Down"});
        lines.push_back({3, "until Crea un elenco di domande su disco"});
    }
    std::vector<headless::Command> commands;
    std::string error;
    if (headless::parseScript(lines, commands, error)) headless::runScript(commands);
    return crt::screen();
}

}  // namespace bench
