// A question file of another tool dropped onto the page (Aiken, GIFT, Moodle
// XML, CSV) becomes the bytes of a .ZMO by zamo-list's own import, as
// `zamo-list import` makes it (every question taken, asked once each, 20
// seconds an answer). Called by page/files.js. The header is built from the
// program-wide list, so the program's own list is put back as it was.
#include <emscripten.h>

#include <string>
#include <string_view>
#include <utility>

#include "list/question_file.h"
#include "list/question_list.h"
#include "tools/zamo_list/commands.h"
#include "tools/zamo_list/importer.h"

namespace {

std::string messages;
std::string fileBytes;

// A .txt is Aiken or GIFT: Aiken when a line gives the answer as Aiken does.
zamolist::Format formatOf(std::string_view name, std::string_view text) {
    if (const auto format = zamolist::formatFromPath(name)) return *format;
    return text.find("\nANSWER:") != std::string_view::npos || text.starts_with("ANSWER:")
               ? zamolist::Format::Aiken
               : zamolist::Format::Gift;
}

void append(const Question& record) {
    fileBytes.append(reinterpret_cast<const char*>(&record), sizeof(record));
}

}  // namespace

extern "C" {

// Imports length bytes of the file called name. Returns the size of the
// question file made (in zamo_import_file()), 0 when none may be written;
// zamo_import_messages() holds what zamo-list would say (UTF-8, a line each).
EMSCRIPTEN_KEEPALIVE int zamo_import(const char* name, const char* bytes, int length) {
    std::string text(bytes, static_cast<std::size_t>(length > 0 ? length : 0));
    zamolist::ImportOptions options;
    options.format = formatOf(name, text);
    const zamolist::ImportResult result = zamolist::importQuestions(name, std::move(text), options);
    messages.clear();
    for (const std::string& line : result.messages) messages += line + '\n';
    fileBytes.clear();
    const int count = static_cast<int>(result.questions.size());
    if (result.refused || count == 0 || count > MaxQuestions) {
        if (!result.refusal.empty()) messages += result.refusal + '\n';
        return 0;
    }
    // The header of a list of its own: the program's list stays as it is.
    static QuestionList imported;
    imported.askCount = static_cast<std::int16_t>(count);
    imported.answerTime = static_cast<std::uint16_t>(zamolist::DefaultAnswerSeconds * 100);
    Question header;
    buildHeaderRecord(header, imported);
    append(header);
    for (const Question& question : result.questions) append(question);
    return static_cast<int>(fileBytes.size());
}

EMSCRIPTEN_KEEPALIVE const char* zamo_import_file() {
    return fileBytes.data();
}

EMSCRIPTEN_KEEPALIVE const char* zamo_import_messages() {
    return messages.c_str();
}

}  // extern "C"
