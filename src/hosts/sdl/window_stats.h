// The window's figures written to a file at the end (for measurements):
// frames presented, key-to-frame times, the renderer, the process's peak memory.
#pragma once

#include <string>

#include "hosts/sdl/sdl_window_host.h"

namespace sdlhost {

bool writeWindowStats(const std::string& path, const WindowStats& stats);

}  // namespace sdlhost
