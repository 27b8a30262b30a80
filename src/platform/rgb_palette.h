// The 16 colours of the PC's text palette as a VGA shows them, 0xRRGGBB
// (6 is brown, not dark yellow). The text screen and the graphics palette
// both name their colours by these numbers.
#pragma once

#include <array>
#include <cstdint>

namespace palette {

inline constexpr std::array<std::uint32_t, 16> Rgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace palette
