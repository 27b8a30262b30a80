// Where the PC's picture goes in the window, and how it is enlarged. No SDL.
//
// Every mode fills a 4:3 picture, as a PC monitor showed 640×400 text,
// 640×200 CGA, 720×348 Hercules or 640×480 VGA: the largest 4:3 rectangle the
// window holds, centred, the rest black. To get there the mode's pixels are
// first repeated by the smallest whole factors that reach the picture's size
// (each pixel a sharp block), then smoothed down to it as a linear filter
// does: only the picture pixels where two blocks meet mix them, so a mode no
// whole factor fits (Hercules at 1280×960) stays sharp; where the rectangle
// is a whole multiple of the mode (VGA at 1280×960) every pixel stays exact.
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
// pictureWidth×pictureHeight: the smallest that reach it (1 at least).
Factors wholeFactors(int width, int height, int pictureWidth, int pictureHeight);

// Draws a width×height mode (0xRRGGBB, row-major) into its picture of
// pictureWidth×pictureHeight, a band of rows at a time, so that a frame
// redraws only the rows a change shows in. The picture is the mode repeated by
// the whole factors (wholeFactors) and then filtered linearly down to the
// picture's size: each picture pixel takes, across and down, the two nearest pixels of
// the repeated mode weighted by their distance from its centre, in 256ths.
class PictureScaler {
  public:
    void setSizes(int width, int height, int pictureWidth, int pictureHeight);
    int width() const { return width_; }
    int height() const { return height_; }
    int pictureWidth() const { return static_cast<int>(columns_.size()); }
    int pictureHeight() const { return static_cast<int>(rows_.size()); }

    // The picture rows [top, bottom) that show mode rows [first, last).
    struct Rows {
        int top = 0, bottom = 0;
        bool operator==(const Rows&) const = default;
    };
    Rows rowsShowing(int first, int last) const;
    // Draws picture rows [top, bottom) of the mode's pixels: picture row top
    // goes to out, each next one pitchPixels further.
    void drawRows(const std::uint32_t* mode, int top, int bottom, std::uint32_t* out,
                  int pitchPixels);

    // One picture pixel along an axis: mode pixels first and second, the
    // second weighing weight/256 (0: first alone).
    struct Tap {
        int first = 0, second = 0;
        int weight = 0;
        bool operator==(const Tap&) const = default;
    };
    static std::vector<Tap> taps(int modePixels, int factor, int picturePixels);

  private:
    int width_ = 0, height_ = 0;
    std::vector<Tap> columns_, rows_;
    bool columnsExact_ = true;
    int repeatAcross_ = 0;  // each mode pixel this many picture pixels across; 0: not so simple
    std::vector<std::uint32_t> blended_;  // one mode row, two blended down
};

}  // namespace sdlhost
