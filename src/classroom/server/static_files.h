// The pages and what they load, built into the program: the build turns each
// file of src/classroom/pages/ (and the PC font) into bytes of this table.
#pragma once

#include <string_view>

namespace classroom::server {

struct StaticFile {
    std::string_view path;  // as asked for, e.g. "/alunno.js"
    std::string_view contentType;
    std::string_view bytes;
};

// The file served at path, or nullptr.
const StaticFile* findStaticFile(std::string_view path);

}  // namespace classroom::server
