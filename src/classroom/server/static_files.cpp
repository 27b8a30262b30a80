/*
 * Finds an embedded file by walking the table in order and comparing paths whole and
 * case-sensitively; the pointer returned is into the table itself.
 */
#include "classroom/server/static_files.h"

#include <cstddef>

namespace classroom::server {

// The table the build writes (cmake/embed_files.cmake).
extern const StaticFile staticFiles[];
extern const std::size_t staticFileCount;

const StaticFile* findStaticFile(std::string_view path) {
    for (std::size_t i = 0; i < staticFileCount; ++i) {
        if (staticFiles[i].path == path) return &staticFiles[i];
    }
    return nullptr;
}

}  // namespace classroom::server
