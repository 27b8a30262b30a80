// Where the window gets a graphics mode's screen from: the graphics
// library's read-only view of its framebuffer (size, palette indices, the
// palette's RGB colours, its change counter), asked for on every frame while
// the program is in graphics mode.
#pragma once

#include <optional>

#include "hosts/sdl/indexed_frame.h"

namespace sdlhost {

// The screen of the graphics mode in force; nothing while no graphics screen
// is there to show (the window then shows black).
std::optional<IndexedFrame> graphicsFrame();

}  // namespace sdlhost
