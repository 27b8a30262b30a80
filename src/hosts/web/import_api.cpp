// A question file of another tool dropped onto the page (Aiken, GIFT, Moodle
// XML, CSV) becomes the bytes of a .ZMO by zamo-list's own import, as
// `zamo-list import` makes it (every question taken, asked once each, 20
// seconds an answer). Called by page/files.js, which also asks here which
// files the import takes. The program's own list is not touched.
#include <emscripten.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tools/zamo_list/import_to_zmo.h"

namespace {

std::string messages;
std::string fileBytes;
std::string extensions;

}  // namespace

extern "C" {

// Imports length bytes of the file called name, its format told by its name
// (a .txt by its text). Returns the size of the question file made (in
// zamo_import_file()), 0 when none may be written; zamo_import_messages()
// holds what zamo-list would say (UTF-8, a line each).
EMSCRIPTEN_KEEPALIVE int zamo_import(const char* name, const char* bytes, int length) {
    std::string text(bytes, static_cast<std::size_t>(length > 0 ? length : 0));
    messages.clear();
    fileBytes.clear();
    const std::optional<zamolist::Format> format = zamolist::formatOfFile(name, text);
    if (!format) return 0;
    zamolist::ZmoOptions options;
    options.import.format = *format;
    zamolist::ZmoImport made = zamolist::importToZmo(name, std::move(text), options);
    for (const std::string& line : made.import.messages) messages += line + '\n';
    if (!made.list) {
        if (!made.import.refusal.empty()) messages += made.import.refusal + '\n';
        return 0;
    }
    fileBytes = std::move(made.fileBytes);
    return static_cast<int>(fileBytes.size());
}

EMSCRIPTEN_KEEPALIVE const char* zamo_import_file() {
    return fileBytes.data();
}

EMSCRIPTEN_KEEPALIVE const char* zamo_import_messages() {
    return messages.c_str();
}

// The extensions of the files zamo_import takes, in lower case, a space
// between them (".aiken .gift ... .txt").
EMSCRIPTEN_KEEPALIVE const char* zamo_import_extensions() {
    if (extensions.empty()) {
        for (const std::string_view extension : zamolist::importExtensions()) {
            if (!extensions.empty()) extensions += ' ';
            extensions += extension;
        }
    }
    return extensions.c_str();
}

}  // extern "C"
