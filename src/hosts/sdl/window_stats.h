// The window's figures written to a file at the end (for measurements):
// frames presented, key-to-frame times, the renderer, the process's peak memory.
// The file is written beside path and renamed over it (platform/replace_file.h):
// a link of that name is replaced, never written through.
#pragma once

#include <string>

#include "hosts/sdl/sdl_window_host.h"

namespace sdlhost {

bool writeWindowStats(const std::string& path, const WindowStats& stats);

}  // namespace sdlhost
