// The IBM CGA 8×8 font, the graphics library's font 0: all 256 CP437 glyphs,
// 8 rows each, bit 7 the leftmost pixel of a row. Built from Debian's fonts-pc
// when the program is built.
#pragma once

#include <cstdint>

namespace graph {

inline constexpr int BitmapGlyphSize = 8;

extern const std::uint8_t CgaFont8x8[256][8];

}  // namespace graph
