// The four commands of zamo-list, apart from the command line: each writes
// its result to out and its messages to err and returns the exit status.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "list/question_list.h"
#include "tools/zamo_list/formats.h"

namespace zamolist {

inline constexpr int ExitOk = 0;
inline constexpr int ExitDataProblem = 1;
inline constexpr int ExitUsage = 2;

// The program's own default.
inline constexpr int DefaultAnswerSeconds = DefaultAnswerTime / 100;

int runShow(const std::string& path, std::ostream& out, std::ostream& err);
int runCheck(const std::string& path, std::ostream& out, std::ostream& err);
int runExport(const std::string& path, Format format, std::ostream& out, std::ostream& err);

struct ImportRequest {
    std::string input;  // "-": standard input
    std::string output;
    Format format = Format::Gift;
    int answerSeconds = DefaultAnswerSeconds;  // 1..99
    std::optional<int> askCount;               // every question taken, when not given
    bool wrap = true;                          // lines broken to fit the game's screen
    bool strict = false;                       // no plain forms for characters CP437 lacks
};
int runImport(const ImportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace zamolist
