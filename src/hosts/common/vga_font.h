// The IBM VGA 8×16 text font: all 256 CP437 glyphs, 16 rows each, bit 7 the
// leftmost pixel of a row. Built from Debian's fonts-pc when the program is
// built; every host draws text with this one table.
#pragma once

#include <cstdint>

namespace hosts {

inline constexpr int GlyphWidth = 8;
inline constexpr int GlyphHeight = 16;

extern const std::uint8_t VgaFont8x16[256][16];

}  // namespace hosts
