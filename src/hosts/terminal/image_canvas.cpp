/*
 * Scales a framebuffer of palette indices into a canvas of terminal pixels. canvasGeometry places
 * the 4:3 picture, and a ScaleMap built on it works out once which frame columns and rows each
 * picture column and row covers. blankCanvas gives the canvas to start from, affected turns a
 * changed frame rectangle into canvas pixels, and scale redraws such an area. A map holds for one
 * geometry and one frame size; when either changes, a new map is needed.
 */
#include "hosts/terminal/image_canvas.h"

#include <algorithm>

namespace term {
namespace {

// Framebuffer pixels [first, end) that each of `count` picture pixels covers
// when `frame` pixels are spread over them: at least one each.
template <typename Span>
std::vector<Span> spans(int count, int frame) {
    std::vector<Span> out(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Widened before multiplying so that i * frame can't overflow an int. Spreading 640 over
        // 400 gives pixel 1 the span [1, 3).
        const int first = static_cast<int>(static_cast<long long>(i) * frame / count);
        const int end = static_cast<int>(static_cast<long long>(i + 1) * frame / count);
        // When enlarging, a span can come out empty: 320 over 640 gives pixel 0 the range [0, 0),
        // raised here to [0, 1).
        out[static_cast<std::size_t>(i)] = {first, std::max(end, first + 1)};
    }
    return out;
}

// The first and one-past-last picture pixel whose span meets framebuffer
// pixels [first, end).
template <typename Span>
std::pair<int, int> reach(const std::vector<Span>& spans, int first, int end) {
    // Starts crossed, so that when no span matches the result has lo >= hi and makes an empty
    // rectangle.
    int lo = static_cast<int>(spans.size()), hi = 0;
    for (int i = 0; i < static_cast<int>(spans.size()); ++i) {
        const Span& s = spans[static_cast<std::size_t>(i)];
        if (s.first < end && s.end > first) {
            lo = std::min(lo, i);
            hi = i + 1;
        }
    }
    return {lo, hi};
}

}  // namespace

Rect intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Every empty result becomes the same all-zero rectangle, so a negative width or height never
    // gets out.
    return r.empty() ? Rect{} : r;
}

Rect unite(const Rect& a, const Rect& b) {
    // An empty rectangle must not count: its zero corner would stretch the union to the origin.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

CanvasGeometry canvasGeometry(PixelSize cell, PixelSize room) {
    CanvasGeometry g;
    g.cell = cell;
    g.width = CanvasColumns * cell.width;
    g.height = CanvasRows * cell.height;
    const int roomWidth = room.width > 0 ? std::min(room.width, g.width) : g.width;
    const int roomHeight = room.height > 0 ? std::min(room.height, g.height) : g.height;
    // The largest 4:3 rectangle inside, centred.
    int w = roomWidth, h = roomWidth * 3 / 4;
    // Full width is tried first, then full height. An 8×16 cell gives a 640×400 canvas: 640 wide
    // would need 480 rows, so the picture becomes 533×400 with left at 53.
    if (h > roomHeight) {
        h = roomHeight;
        w = roomHeight * 4 / 3;
    }
    const int left = (roomWidth - w) / 2, top = (roomHeight - h) / 2;
    g.picture = {left, top, left + w, top + h};
    return g;
}

// Spans are numbered from the picture's corner, not the canvas's: scale subtracts the picture's
// left and top, and affected adds them back.
ScaleMap::ScaleMap(const CanvasGeometry& geometry, int frameWidth, int frameHeight)
    : geometry_(geometry),
      frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      columns_(spans<Span>(geometry.picture.width(), frameWidth)),
      rows_(spans<Span>(geometry.picture.height(), frameHeight)) {}

Canvas ScaleMap::blankCanvas() const {
    Canvas c;
    c.width = geometry_.width;
    c.height = geometry_.height;
    c.pixels.assign(static_cast<std::size_t>(c.width) * c.height, Letterbox);
    const Rect& p = geometry_.picture;
    for (int y = p.top; y < p.bottom; ++y) {
        std::fill_n(c.pixels.begin() + static_cast<std::ptrdiff_t>(y) * c.width + p.left, p.width(),
                    0);
    }
    return c;
}

Rect ScaleMap::affected(Rect framePixels) const {
    // Clipped to the frame first; a change wholly outside it alters nothing.
    framePixels = intersect(framePixels, {0, 0, frameWidth_, frameHeight_});
    if (framePixels.empty()) return {};
    const auto [x0, x1] = reach(columns_, framePixels.left, framePixels.right);
    const auto [y0, y1] = reach(rows_, framePixels.top, framePixels.bottom);
    const Rect& p = geometry_.picture;
    Rect r{p.left + x0, p.top + y0, p.left + x1, p.top + y1};
    return r.empty() ? Rect{} : r;
}

void ScaleMap::scale(const FrameView& frame, Rect area, Canvas& canvas) const {
    area = intersect(area, geometry_.picture);
    // A frame of another size leaves the canvas untouched, since the spans could point outside its
    // pixels.
    if (area.empty() || frame.width != frameWidth_ || frame.height != frameHeight_) return;
    const int fw = frame.width;
    const std::uint8_t* px = frame.pixels.data();
    std::array<int, 16> rank{};
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t c = frame.paletteRgb[static_cast<std::size_t>(i)];
        // Brightness as a weighted sum of 2 red, 5 green and 1 blue: full green ranks 1275, full
        // red 510, white 2040. Only the order matters, so it is never scaled back.
        rank[static_cast<std::size_t>(i)] =
            static_cast<int>(2 * (c >> 16 & 0xFF) + 5 * (c >> 8 & 0xFF) + (c & 0xFF));
    }
    for (int y = area.top; y < area.bottom; ++y) {
        const Span& row = rows_[static_cast<std::size_t>(y - geometry_.picture.top)];
        std::uint8_t* out =
            canvas.pixels.data() + static_cast<std::ptrdiff_t>(y) * canvas.width + area.left;
        for (int x = area.left; x < area.right; ++x) {
            const Span& col = columns_[static_cast<std::size_t>(x - geometry_.picture.left)];
            const std::uint8_t first = px[static_cast<std::size_t>(row.first) * fw + col.first];
            // Most of the work is spared where all covered pixels are equal, as they are when a
            // span pair covers just one.
            bool uniform = true;
            for (int sy = row.first; sy < row.end && uniform; ++sy) {
                const std::uint8_t* line = px + static_cast<std::size_t>(sy) * fw;
                for (int sx = col.first; sx < col.end; ++sx) {
                    if (line[sx] != first) {
                        uniform = false;
                        break;
                    }
                }
            }
            // The mask keeps the value a palette index of 0 to 15, so a picture pixel never equals
            // Letterbox.
            if (uniform) {
                *out++ = first & 15;
                continue;
            }
            // Several colours: the brightest wins (the first met on a tie).
            std::uint8_t best = first;
            for (int sy = row.first; sy < row.end; ++sy) {
                const std::uint8_t* line = px + static_cast<std::size_t>(sy) * fw;
                for (int sx = col.first; sx < col.end; ++sx) {
                    if (rank[line[sx] & 15] > rank[best & 15]) best = line[sx];
                }
            }
            *out++ = best & 15;
        }
    }
}

}  // namespace term
