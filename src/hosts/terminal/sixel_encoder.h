// Sixel images of parts of the canvas, encoded by libsixel. Each image
// defines only the colours it uses (a VT340 has 16 colour registers, and the
// canvas never shows more than 16 colours and black).
//
//   sixelImage(canvas, rect, rgb)     an opaque image of one rectangle, drawn
//                                     by the terminal at the cursor
//   sixelOverlay(canvas, area, rects, rgb)
//                                     one image of the canvas's top-left area
//                                     that shows only the rectangles' part of it
//                                     and leaves every other pixel as it was
//                                     (transparent)
//
// rgb: the colour of each canvas value (0-15, and Letterbox), 0xRRGGBB.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "hosts/terminal/image_canvas.h"

namespace term {

using CanvasColours = std::array<std::uint32_t, Letterbox + 1>;

std::string sixelImage(const Canvas& canvas, Rect rect, const CanvasColours& rgb);
std::string sixelOverlay(const Canvas& canvas, Rect area, std::span<const Rect> rects,
                         const CanvasColours& rgb);

}  // namespace term
