// Where the PC's picture goes in the window, and how it is enlarged. No SDL.
//
// Every mode fills a 4:3 picture, as a PC monitor showed 640×400 text,
// 640×200 CGA, 720×348 Hercules or 640×480 VGA: the largest 4:3 rectangle the
// window holds, centred, the rest black. To get there the mode's pixels are
// first repeated by the largest whole factors that fit (each pixel a sharp
// block), then the last fraction is smoothed by the renderer; where the
// rectangle is a whole multiple of the mode (VGA at 1280×960) every pixel
// stays exact.
#pragma once

#include <cstdint>
#include <vector>

namespace sdlhost {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// The 4:3 picture in a window of that size (in the renderer's pixels).
Rect pictureRect(int windowWidth, int windowHeight);

struct Factors {
    int x = 1, y = 1;
    bool operator==(const Factors&) const = default;
};
// The whole factors by which a width×height mode is repeated for a picture of
// pictureWidth×pictureHeight (1 at least).
Factors wholeFactors(int width, int height, int pictureWidth, int pictureHeight);

// The window at start: twice the text mode's 4:3 picture (1280×960) when the
// desktop's usable area holds it, else the largest 4:3 size it holds (0×0:
// not known, twice then).
struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};
Size initialWindowSize(int usableWidth, int usableHeight);

// Repeats each pixel of a width×height picture factors.x times across and
// factors.y times down into out.
void enlarge(const std::vector<std::uint32_t>& pixels, int width, int height, Factors factors,
             std::vector<std::uint32_t>& out);

}  // namespace sdlhost
