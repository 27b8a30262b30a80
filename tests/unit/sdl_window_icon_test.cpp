#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hosts/sdl/window_icon.h"

namespace {

// The art of packaging/zamo-icon.txt, each pixel a 2×2 square: a transparent
// corner, the cyan rim, the yellow name on blue.
TEST(SdlWindowIcon, TheIconIsTheArtWithEachPixelASquare) {
    ASSERT_EQ(sdlhost::IconArtSide, 32);
    const int side = sdlhost::IconArtSide * sdlhost::IconScale;
    const std::vector<std::uint32_t> icon = sdlhost::iconPixels(sdlhost::IconScale);
    ASSERT_EQ(icon.size(), static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            ASSERT_EQ(icon[static_cast<std::size_t>(y) * side + x],
                      sdlhost::IconArt[(y / 2) * 32 + x / 2])
                << x << "," << y;
        }
    }
    const auto art = [](int x, int y) { return sdlhost::IconArt[y * 32 + x]; };
    EXPECT_EQ(art(0, 0), 0x00000000u);  // "."
    EXPECT_EQ(art(2, 0), 0xFF00AAAAu);  // "C"
    EXPECT_EQ(art(1, 1), 0xFF00AAAAu);
    EXPECT_EQ(art(2, 1), 0xFF0000AAu);   // "B"
    EXPECT_EQ(art(3, 4), 0xFFFFFF55u);   // "Y", the Z's top
    EXPECT_EQ(art(4, 19), 0xFF55FF55u);  // "G", the right answer's box
}

}  // namespace
