// Draws graphics mode's framebuffer as the display shows it: one RGB pixel per
// framebuffer pixel, at the mode's own size.
#pragma once

#include <cstdint>
#include <vector>

namespace hosts {

// Fills pixels (resized to width × height, row-major, 0xRRGGBB) with the
// picture of the mode in force and reports its size (0 × 0 in text mode).
void renderGraphics(std::vector<std::uint32_t>& pixels, int& width, int& height);

}  // namespace hosts
