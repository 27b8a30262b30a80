// Graphics mode as the terminal shows it: the canvas is the PC's 80 × 25
// cell area in the terminal's pixels; the framebuffer is scaled into it at
// 4:3 (every mode was shown on a 4:3 monitor), centred, with black around it.
// Pure.
//
// Canvas pixels hold the framebuffer's palette indices (0-15), and
// Letterbox outside the picture. Scaling keeps thin lines: where a canvas
// pixel covers several framebuffer pixels of different colours, it takes the
// brightest of them, so a one-pixel outline or stroke (the game draws every
// line and text in white) never drops out of a smaller picture.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "hosts/terminal/terminal_probe.h"

namespace term {

inline constexpr int CanvasColumns = 80;
inline constexpr int CanvasRows = 25;
inline constexpr std::uint8_t Letterbox = 16;
inline constexpr std::uint32_t LetterboxRgb = 0x000000;

// [left, right) × [top, bottom)
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};
Rect intersect(const Rect& a, const Rect& b);
Rect unite(const Rect& a, const Rect& b);  // the smallest rectangle holding both

struct CanvasGeometry {
    PixelSize cell;
    int width = 0, height = 0;  // 80 and 25 cells
    Rect picture;               // 4:3, centred
    bool operator==(const CanvasGeometry&) const = default;
};
// room, where a side is above 0, keeps the picture within the canvas's
// top-left room.width × room.height pixels (centred there).
CanvasGeometry canvasGeometry(PixelSize cell, PixelSize room = {});

// What graphics mode shows (from graph_view.h).
struct FrameView {
    int width = 0, height = 0;
    std::span<const std::uint8_t> pixels;  // width × height palette indices
    std::array<std::uint32_t, 16> paletteRgb{};
};

struct Canvas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Which framebuffer pixels each canvas pixel of the picture covers.
class ScaleMap {
  public:
    ScaleMap() = default;
    ScaleMap(const CanvasGeometry& geometry, int frameWidth, int frameHeight);

    // Canvas: the geometry's size, letterbox everywhere, the picture black.
    Canvas blankCanvas() const;
    // Scales the frame into the part of the picture inside area (canvas
    // pixels), with the brightness of the frame's palette.
    void scale(const FrameView& frame, Rect area, Canvas& canvas) const;
    // The canvas pixels that a change of these framebuffer pixels can alter.
    Rect affected(Rect framePixels) const;
    const CanvasGeometry& geometry() const { return geometry_; }

  private:
    struct Span {
        int first = 0, end = 0;  // framebuffer pixels covered: [first, end)
    };
    CanvasGeometry geometry_;
    int frameWidth_ = 0, frameHeight_ = 0;
    std::vector<Span> columns_, rows_;  // per picture column and row
};

}  // namespace term
