// What the page asks of the program's own rules, so that it says what the
// program says: the DOS names a folder of A: lists under. Called by
// page/files.js; strings are UTF-8, a list one name a line.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos_names.h"

extern "C" {

// The DOS names (short aliases for the rest) of one folder's host names.
EMSCRIPTEN_KEEPALIVE const char* zamo_dos_names(const char* hostNamesByLine) {
    static std::string out;
    std::vector<std::string> names;
    std::string all(hostNamesByLine);
    std::size_t from = 0;
    while (from <= all.size()) {
        const std::size_t end = std::min(all.find('\n', from), all.size());
        names.push_back(all.substr(from, end - from));
        from = end + 1;
    }
    out.clear();
    for (const std::string& name : dos::shortNames(names)) {
        if (!out.empty()) out += '\n';
        out += cp437::toUtf8(name);
    }
    return out.c_str();
}

// Whether the text is a DOS file name as written (8.3, in capitals).
EMSCRIPTEN_KEEPALIVE int zamo_is_dos_name(const char* name) {
    return dos::isShortName(name) ? 1 : 0;
}

}  // extern "C"
