// zamo-script [--drive L=DIR]... [--clock "YYYY-MM-DD HH:MM:SS"] SCRIPT
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hosts/common/drive_setup.h"
#include "hosts/headless/script_runner.h"
#include "platform/clock.h"
#include "platform/host.h"

namespace {

// The result is the exit code for bad arguments and for scripts that cannot be read or parsed; 0
// and 1 come from a script that ran.
int usage() {
    std::fprintf(stderr,
                 "usage: zamo-script [--drive L=DIR]... [--clock \"YYYY-MM-DD HH:MM:SS[.mmm]\"] "
                 "[--real-clock] SCRIPT\n");
    return 2;
}

// month must be 1 to 12, as it indexes Days. 2000 is a leap year by the 400 rule, though 100
// divides it.
int daysInMonth(int year, int month) {
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

// A date and time DOS can hold: years 1980 to 2099, a real day of the month;
// the seconds may carry three decimals ("10:00:04.250").
bool parseClock(const char* text, pctime::LocalTime& t) {
    std::string whole(text);
    const std::size_t dot = whole.find('.');
    if (dot != std::string::npos) {
        const std::string ms = whole.substr(dot + 1);
        // Exactly three digits, so ".25" is refused and not read as 25 ms; the digit test also
        // keeps std::stoi from throwing.
        if (ms.size() != 3 || ms.find_first_not_of("0123456789") != std::string::npos) return false;
        t.millisecond = std::stoi(ms);
        whole.erase(dot);
    }
    // tail catches whatever follows the seconds: "10:00:04x" makes the count 7, and only a count
    // of 6 passes.
    char tail = 0;
    const int n = std::sscanf(whole.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day,
                              &t.hour, &t.minute, &t.second, &tail);
    // The order matters: the month is checked before daysInMonth uses it as an index. On false, t
    // may be partly filled.
    return n == 6 && t.year >= 1980 && t.year <= 2099 && t.month >= 1 && t.month <= 12 &&
           t.day >= 1 && t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 &&
           t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
}

}  // namespace

int main(int argc, char** argv) {
    pctime::LocalTime start;
    std::vector<hosts::DriveMapping> drives;
    const char* scriptPath = nullptr;
    bool realClock = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--clock") == 0 && i + 1 < argc) {
            if (!parseClock(argv[++i], start)) {
                std::fprintf(stderr, "zamo-script: bad --clock value: %s\n", argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--real-clock") == 0) {
            realClock = true;  // for measuring: time passes as on the wall
        } else if (std::strcmp(argv[i], "--drive") == 0 && i + 1 < argc) {
            const std::string mapping = argv[++i];
            if (mapping.size() < 2 || mapping[1] != '=' ||
                !std::isalpha(static_cast<unsigned char>(mapping[0]))) {
                std::fprintf(stderr, "zamo-script: bad --drive value: %s (want L=DIR)\n",
                             mapping.c_str());
                return 2;
            }
            drives.push_back(
                {static_cast<char>(std::toupper(static_cast<unsigned char>(mapping[0]))),
                 mapping.substr(2)});
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            // An unknown option comes here, and so does --clock or --drive as the last word, with
            // no value after it. A lone "-" does not: it is taken as the script's path.
            return usage();
        } else if (!scriptPath) {
            scriptPath = argv[i];
        } else {
            return usage();
        }
    }
    if (!scriptPath) return usage();

    // Must outlive commands and the run, since each command keeps a pointer to its line for the
    // messages.
    std::vector<headless::ScriptLine> lines;
    if (!headless::readScript(scriptPath, lines)) {
        std::fprintf(stderr, "zamo-script: cannot read %s\n", scriptPath);
        return 2;
    }
    std::vector<headless::Command> commands;
    std::string error;
    // The whole script is parsed before anything runs, so a bad last line is reported without a
    // key having been typed.
    if (!headless::parseScript(lines, commands, error)) {
        std::fprintf(stderr, "%s: %s\n", scriptPath, error.c_str());
        return 2;
    }
    platform::resetAll();
    // With --real-clock a --clock value is still checked, but start is not used.
    if (realClock) {
        pctime::useRealClock();
    } else {
        pctime::useVirtualClock(start);
    }
    // The drives come from the command line alone: the same run on every machine.
    hosts::setUpDrives(hosts::dataDirectoryFromExecutable(argv[0]), drives);
    // The grid files of compare and compare-colours lie beside the script.
    const char* lastSlash = std::strrchr(scriptPath, '/');
    // "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives ".".
    const std::string scriptDirectory = !lastSlash ? "."
                                        : lastSlash == scriptPath
                                            ? "/"
                                            : std::string(scriptPath, lastSlash);
    const headless::RunResult result = headless::runScript(commands, scriptDirectory);
    if (result.exitCode != 0) std::fprintf(stderr, "%s: %s\n", scriptPath, result.message.c_str());
    return result.exitCode;
}
