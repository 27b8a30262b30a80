// Any text as a zamo-script: the parser takes it or names a bad line, and
// every number it takes lies within its range.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/headless/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<headless::ScriptLine> lines;
    std::string line;
    int number = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            lines.push_back({++number, line});
            line.clear();
        } else {
            line += static_cast<char>(data[i]);
        }
    }
    std::vector<headless::Command> commands;
    std::string error;
    if (!headless::parseScript(lines, commands, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    for (const headless::Command& c : commands) {
        for (const std::int64_t n : c.numbers) {
            if (n < INT32_MIN || n > headless::MaxTimeMs) std::abort();
        }
    }
    return 0;
}
