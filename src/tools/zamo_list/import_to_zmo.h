// zamo-list's import in one call, the same for its command line and for the
// page: a text file's bytes and its format in; the questions taken, what the
// import says of them, the list they make and that list's question file out.
// It opens no file. What others (the page) include of zamo-list is this
// header alone.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "list/question_list.h"

namespace zamolist {

// The text formats, one row each in the table of formats (formats.h).
enum class Format { Aiken, Gift, MoodleXml, Csv };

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

// The program's own default.
inline constexpr int DefaultAnswerSeconds = DefaultAnswerTime / 100;

struct ZmoOptions {
    ImportOptions import;
    int answerSeconds = DefaultAnswerSeconds;  // 1..99
    std::optional<int> askCount;               // every question taken, when not given
};

struct ZmoImport {
    ImportResult import;
    // The file was taken, but askCount asks for more questions than it gave:
    // nothing may be written.
    bool askBeyondTaken = false;
    // The list the questions make, with the answer time and the questions per
    // game asked for; and its question file, byte for byte what a save of it
    // writes today. Null and empty when nothing may be written.
    std::unique_ptr<QuestionList> list;
    std::string fileBytes;
};

// name is what the messages call the file.
ZmoImport importToZmo(const std::string& name, std::string bytes, const ZmoOptions& options);

// The format of a file given by its name alone, as the page takes one: by
// its extension, in either case; a .txt, Aiken or GIFT alike, by its text.
// Nothing for a file of another extension.
std::optional<Format> formatOfFile(std::string_view name, std::string_view text);
// The extensions formatOfFile knows, in lower case: ".aiken" ... ".txt".
std::vector<std::string_view> importExtensions();

}  // namespace zamolist
