// zamo-classe's command line (CLI11), in Italian: the options, the help,
// and the reason a wrong one is refused.
#pragma once

#include <optional>
#include <string>

#include "classroom/quiz.h"

namespace classroom::server {

inline constexpr int ExitTrouble = 1;
inline constexpr int ExitUsage = 2;

struct Options {
    std::string listPath;
    long port = 8080;  // 0: any free one
    long seconds = 0;  // 0: the list's
    long ask = 0;      // 0: the list's
    long maxPupils = DefaultMaxPupils;
    bool localOnly = false;
    bool noBrowser = false;
    bool verbose = false;
};

// The options read; or, when the program is to end at once (the help was
// shown, or the line is wrong and the reason said), its exit code.
std::optional<int> readCommandLine(int argc, char** argv, Options& options);

}  // namespace classroom::server
