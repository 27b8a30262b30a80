// The window's icon: ZAMO's own pixel art (packaging/zamo-icon.txt), which
// the build writes into a table beside the desktop entry's pictures, so that
// a desktop that never saw the desktop entry shows it too.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sdlhost {

// The art as the build wrote it: IconArtSide × IconArtSide pixels
// 0xAARRGGBB, row by row from the top-left (alpha 0: transparent).
extern const int IconArtSide;
extern const std::uint32_t IconArt[];

// The icon is the art with each pixel a square of this side (64 × 64).
inline constexpr int IconScale = 2;

// The art's pixels with each one repeated into a scale × scale square.
std::vector<std::uint32_t> iconPixels(int scale);

// Sets the window's icon; a window that takes none keeps the desktop's.
void setWindowIcon(SDL_Window* window);

}  // namespace sdlhost
