/*
 * Enlarges the icon art by a whole factor and hands it to SDL as the window's icon.
 */
#include "hosts/sdl/window_icon.h"

namespace sdlhost {

std::vector<std::uint32_t> iconPixels(int scale) {
    const int side = IconArtSide * scale;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // At scale 2, x 0 and 1 both read art column 0, and x 2 and 3 read column 1.
            pixels[static_cast<std::size_t>(y) * side + x] =
                IconArt[(y / scale) * IconArtSide + x / scale];
        }
    }
    return pixels;
}

void setWindowIcon(SDL_Window* window) {
    std::vector<std::uint32_t> pixels = iconPixels(IconScale);
    const int side = IconArtSide * IconScale;
    // The surface borrows the vector's memory, so pixels must outlive it.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), side, side, 32, side * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);  // SDL keeps a copy
    SDL_FreeSurface(icon);
}

}  // namespace sdlhost
