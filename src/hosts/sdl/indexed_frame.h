// A graphics mode's screen as the graphics library keeps it, and its drawing
// as RGB. No SDL.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sdlhost {

struct IndexedFrame {
    int width = 0, height = 0;                // the mode's native size, e.g. 640×200
    const std::uint8_t* pixels = nullptr;     // width×height palette indices, rows from the top
    std::array<std::uint32_t, 16> palette{};  // the colour of each index in force, 0xRRGGBB
    std::uint64_t changes = 0;  // grows with every change of the pixels or the palette
};

// Fills rgb (width×height, 0xRRGGBB) with the frame's colours. An index above
// 15 shows as its low four bits, as the hardware ignores the bits it lacks.
void drawIndexedFrame(const IndexedFrame& frame, std::vector<std::uint32_t>& rgb);

// The same drawing kept from frame to frame: a paint draws again only the
// rows whose indices changed since the paint before (every row after a new
// size or palette), so a typed character costs its rows.
class IndexedFramePainter {
  public:
    const std::vector<std::uint32_t>& paint(const IndexedFrame& frame);

  private:
    int width_ = 0, height_ = 0;
    std::array<std::uint32_t, 16> palette_{};
    std::vector<std::uint8_t> indices_;  // what rgb_ shows
    std::vector<std::uint32_t> rgb_;
};

}  // namespace sdlhost
