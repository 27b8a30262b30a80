/*
 * Builds the register's path from two environment values tried in order, passing over one that is
 * unset, empty or relative, so the result is absolute or empty.
 */
#include "classroom/registro/default_path.h"

#include <cstdlib>

namespace classroom::registro {

std::string defaultRegistroPath(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/')
        return std::string(xdgDataHome) + "/zamo/registro.sqlite";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/zamo/registro.sqlite";
    return {};
}

std::string defaultRegistroPath() {
    return defaultRegistroPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace classroom::registro
