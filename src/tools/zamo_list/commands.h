// The four commands of zamo-list, apart from the command line: each writes
// its result to out and its messages to err and returns the exit status.
#pragma once

#include <iosfwd>
#include <string>

#include "tools/zamo_list/formats.h"

namespace zamolist {

inline constexpr int ExitOk = 0;
inline constexpr int ExitDataProblem = 1;
inline constexpr int ExitUsage = 2;

int runShow(const std::string& path, std::ostream& out, std::ostream& err);
int runCheck(const std::string& path, std::ostream& out, std::ostream& err);
int runExport(const std::string& path, Format format, std::ostream& out, std::ostream& err);

struct ImportRequest {
    std::string input;  // "-": standard input
    std::string output;
    ZmoOptions options;  // the format, the wrapping, the list's time and questions per game
};
int runImport(const ImportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace zamolist
