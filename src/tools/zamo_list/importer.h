// The import apart from files and the command line: a text file's bytes in,
// the questions of a list and the messages about them out. It opens no file,
// so it serves the command line and a page in a browser alike.
#pragma once

#include <string>
#include <vector>

#include "list/question_list.h"
#include "tools/zamo_list/formats.h"

namespace zamolist {

struct ImportOptions {
    Format format = Format::Gift;
    bool wrap = true;     // question texts broken into lines that fit the game's screen
    bool strict = false;  // a character CP437 lacks is refused, not given its plain form
};

struct ImportResult {
    // Those taken, in the order of the file: one more than a list holds
    // when the file is refused for it (the reading stopped there).
    std::vector<Question> questions;
    // One line each, without its line end, control characters made visible:
    // what was replaced, then every problem and warning in the order of the
    // file ("verifica.gift, riga 3 (domanda \"Q\"): ...").
    std::vector<std::string> messages;
    int problems = 0;      // questions left out, and faults of the file as a whole
    bool refused = false;  // nothing may be written
    std::string refusal;   // why, when it is not one of the messages
};

// name is what the messages call the file.
ImportResult importQuestions(const std::string& name, std::string bytes,
                             const ImportOptions& options);

}  // namespace zamolist
