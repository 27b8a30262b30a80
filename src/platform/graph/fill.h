// Inside the graphics library: painting in the fill style.
#pragma once

#include "platform/graph/state.h"

namespace graph::detail {

// Paints pixels x1..x2 of row y (screen coordinates, kept inside clip) in the
// fill style: the fill colour where the pattern's bit is set, colour 0 elsewhere.
void paintSpan(const Clip& clip, Coord y, Coord x1, Coord x2);

}  // namespace graph::detail
