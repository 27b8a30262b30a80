// Where the register lives unless --registro names another file: in the
// user's data folder, $XDG_DATA_HOME/zamo/registro.sqlite, that is
// ~/.local/share/zamo/registro.sqlite when XDG_DATA_HOME is unset (or not an
// absolute path, which the convention ignores).
#pragma once

#include <string>

namespace classroom::registro {

// Empty when neither XDG_DATA_HOME nor HOME says where.
std::string defaultRegistroPath(const char* xdgDataHome, const char* home);
std::string defaultRegistroPath();  // from the environment

}  // namespace classroom::registro
