// Where the page takes the graphics screen from while the PC is in graphics
// mode: the one place that ties the web host to the graphics library.
#pragma once

#include <optional>

#include "hosts/web/frame.h"

namespace web {

// The graphics screen as it stands now, or nothing (the page then shows a
// black 640×480 screen). The frame's pixels stay valid until the program
// runs again.
std::optional<IndexedFrame> currentGraphicsFrame();

}  // namespace web
