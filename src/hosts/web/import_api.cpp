// A question file of another tool dropped onto the page (Aiken, GIFT, Moodle
// XML, CSV) becomes a .ZMO by zamo-list's own import, as `zamo-list import`
// makes it. Called by page/files.js. The import works on the program-wide
// list and writes through drive A:, so the program's own list and drives are
// put back as they were afterwards.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "list/question_list.h"
#include "platform/dos_drives.h"
#include "tools/zamo_list/commands.h"
#include "tools/zamo_list/formats.h"

namespace {

std::string messages;

// Drive A: (where it leads, its current directory) and the current drive.
struct Drives {
    std::string hostA = dos::driveHostDirectory('A');
    std::string directoryA = dos::currentDirectory(1);
    std::string current = dos::currentDirectory(dos::currentDrive() - 'A' + 1);

    void putBack() const {
        dos::mapDrive('A', hostA);
        if (!hostA.empty()) dos::chDir(directoryA);
        dos::chDir(current);
    }
};

// A .txt is Aiken or GIFT: Aiken when a line gives the answer as Aiken does.
zamolist::Format formatOf(const std::string& path, const std::string& text) {
    if (const auto format = zamolist::formatFromPath(path)) return *format;
    return text.find("\nANSWER:") != std::string::npos || text.rfind("ANSWER:", 0) == 0
               ? zamolist::Format::Aiken
               : zamolist::Format::Gift;
}

}  // namespace

extern "C" {

// Imports the text file at input (a path of the page's file system) into the
// question file output; 0 when it was written. What zamo-list would say on
// standard error is in zamo_import_messages() (UTF-8, a line each).
EMSCRIPTEN_KEEPALIVE int zamo_import(const char* input, const char* output, const char* text) {
    zamolist::ImportRequest request;
    request.input = input;
    request.output = output;
    request.format = formatOf(request.input, text);
    const QuestionList kept = listInMemory;
    const Drives drives;
    std::ostringstream out, err;
    const int status = zamolist::runImport(request, out, err);
    listInMemory = kept;
    drives.putBack();
    messages = err.str();
    return status;
}

EMSCRIPTEN_KEEPALIVE const char* zamo_import_messages() {
    return messages.c_str();
}

}  // extern "C"
