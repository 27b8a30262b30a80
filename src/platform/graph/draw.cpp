// Pixels, lines, rectangles, circles and filled ellipses.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graph/fill.h"
#include "platform/graph/state.h"

namespace graph {
namespace detail {

// Bresenham's line, one pixel a step along its major axis. After t steps the
// other coordinate has moved floor((2 * minor * t + major) / (2 * major))
// pixels (the walk of the error term, summed up), so the walk can begin at the
// first step inside the clip rectangle and end at the last: the pixels are
// those of the whole walk, the work only that of the visible part.
void drawLine(const Clip& clip, Coord x1, Coord y1, Coord x2, Coord y2, std::uint8_t index) {
    const Coord dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const Coord dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const bool alongX = dx >= dy;
    const Coord major = alongX ? dx : dy, minor = alongX ? dy : dx;
    const int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
    const Coord from = alongX ? x1 : y1, across = alongX ? y1 : x1;
    const int step = alongX ? stepX : stepY, acrossStep = alongX ? stepY : stepX;
    const Coord low = alongX ? clip.left : clip.top, high = alongX ? clip.right : clip.bottom;
    const Coord first = std::max<Coord>(0, step > 0 ? low - from : from - high);
    const Coord last = std::min<Coord>(major, step > 0 ? high - from : from - low);
    if (first > last) return;
    const Coord twoMajor = 2 * major, twoMinor = 2 * minor;
    Coord moved = 0, rest = 0;
    if (major > 0) {
        const WideCoord sum = WideCoord{twoMinor} * first + major;
        moved = static_cast<Coord>(sum / twoMajor);
        rest = static_cast<Coord>(sum % twoMajor);
    }
    for (Coord t = first; t <= last; ++t) {
        const Coord a = from + step * t, b = across + acrossStep * moved;
        plot(clip, alongX ? a : b, alongX ? b : a, index);
        rest += twoMinor;
        if (rest >= twoMajor) {
            rest -= twoMajor;
            ++moved;
        }
    }
}

}  // namespace detail

namespace {

using detail::Coord;
using detail::state;

// Radii up to this are walked point by point around the whole curve; larger
// ones (far beyond any screen) are drawn only where they cross the clip
// rectangle, so that neither time nor memory grows with the radius.
constexpr Coord WalkedRadius = 1 << 14;

bool walked(Coord rx, Coord ry) {
    return rx <= WalkedRadius && ry <= WalkedRadius;
}

// The points of an ellipse's quarter below and right of its centre, (0, ry)
// to (rx, 0), each as (dx, dy), in an unbroken chain of pixels that touch at
// their sides or corners. Both radii are above 0 and walked.
template <typename Emit>
void quarterEllipse(int rx, int ry, Emit emit) {
    const long long a2 = static_cast<long long>(rx) * rx;
    const long long b2 = static_cast<long long>(ry) * ry;
    // From the top, while the curve is flatter than 45 degrees.
    long long x = 0, y = ry;
    long long sigma = 2 * b2 + a2 * (1 - 2 * static_cast<long long>(ry));
    for (; b2 * x <= a2 * y; ++x) {
        emit(static_cast<int>(x), static_cast<int>(y));
        if (sigma >= 0) {
            sigma += 4 * a2 * (1 - y);
            --y;
        }
        sigma += b2 * (4 * x + 6);
    }
    // From the right, the steep part.
    x = rx;
    y = 0;
    sigma = 2 * a2 + b2 * (1 - 2 * static_cast<long long>(rx));
    for (; a2 * y <= b2 * x; ++y) {
        emit(static_cast<int>(x), static_cast<int>(y));
        if (sigma >= 0) {
            sigma += 4 * b2 * (1 - x);
            --x;
        }
        sigma += a2 * (4 * y + 6);
    }
}

// The widest dx of the outline on each row dy = 0..ry (walked radii).
std::vector<int> ellipseHalfWidths(int rx, int ry) {
    std::vector<int> widths(static_cast<std::size_t>(ry) + 1, 0);
    quarterEllipse(rx, ry, [&](int dx, int dy) { widths[dy] = std::max(widths[dy], dx); });
    return widths;
}

// Where an ellipse's curve stands `along` pixels from its centre, on the axis
// of radius `radius`, measured on the other axis of radius `other`.
double curveAt(Coord along, Coord radius, Coord other) {
    const double inside = static_cast<double>(radius - along) * static_cast<double>(radius + along);
    return static_cast<double>(other) * std::sqrt(std::max(inside, 0.0)) /
           static_cast<double>(radius);
}

// One axis of a large ellipse's outline: at each position along it inside
// [low, high] where the curve, seen along this axis, is flatter than 45
// degrees, the two pixels nearest the curve across it, as the walk would choose
// them.
template <typename Plot>
void crossings(Coord low, Coord high, Coord centre, Coord radius, Coord across, Coord acrossRadius,
               Plot plot) {
    const double along2 = static_cast<double>(radius) * static_cast<double>(radius);
    const double across2 = static_cast<double>(acrossRadius) * static_cast<double>(acrossRadius);
    for (Coord p = std::max(low, centre - radius); p <= std::min(high, centre + radius); ++p) {
        const Coord d = p > centre ? p - centre : centre - p;
        const double height = curveAt(d, radius, acrossRadius);
        if (across2 * static_cast<double>(d) > along2 * height) continue;
        const auto offset = static_cast<Coord>(std::llround(height));
        plot(p, across + offset);
        plot(p, across - offset);
    }
}

// A large ellipse's outline inside the clip rectangle: along the columns where
// it is flat, along the rows where it is steep.
void largeEllipseOutline(const detail::Clip& clip, Coord cx, Coord cy, Coord rx, Coord ry,
                         std::uint8_t index) {
    crossings(clip.left, clip.right, cx, rx, cy, ry,
              [&](Coord x, Coord y) { detail::plot(clip, x, y, index); });
    crossings(clip.top, clip.bottom, cy, ry, cx, rx,
              [&](Coord y, Coord x) { detail::plot(clip, x, y, index); });
}

void ellipseOutline(Coord cx, Coord cy, Coord rx, Coord ry, std::uint8_t index) {
    const detail::Clip clip = detail::clipRect();
    if (rx <= 0 || ry <= 0) {
        rx = std::max<Coord>(rx, 0);
        ry = std::max<Coord>(ry, 0);
        detail::drawLine(clip, cx - rx, cy - ry, cx + rx, cy + ry, index);
        return;
    }
    if (!walked(rx, ry)) {
        largeEllipseOutline(clip, cx, cy, rx, ry, index);
        return;
    }
    quarterEllipse(static_cast<int>(rx), static_cast<int>(ry), [&](int dx, int dy) {
        detail::plot(clip, cx + dx, cy + dy, index);
        detail::plot(clip, cx - dx, cy + dy, index);
        detail::plot(clip, cx + dx, cy - dy, index);
        detail::plot(clip, cx - dx, cy - dy, index);
    });
}

// The inside of an ellipse in the fill style, row by row.
void ellipseInside(Coord cx, Coord cy, Coord rx, Coord ry) {
    const detail::Clip clip = detail::clipRect();
    if (!walked(rx, ry)) {
        for (Coord y = std::max<Coord>(clip.top, cy - ry);
             y <= std::min<Coord>(clip.bottom, cy + ry); ++y) {
            const auto half =
                static_cast<Coord>(std::llround(curveAt(y > cy ? y - cy : cy - y, ry, rx)));
            detail::paintSpan(clip, y, cx - half, cx + half);
        }
        return;
    }
    const std::vector<int> widths = ellipseHalfWidths(static_cast<int>(rx), static_cast<int>(ry));
    for (Coord dy = 0; dy <= ry; ++dy) {
        const int half = widths[static_cast<std::size_t>(dy)];
        detail::paintSpan(clip, cy + dy, cx - half, cx + half);
        if (dy > 0) detail::paintSpan(clip, cy - dy, cx - half, cx + half);
    }
}

// Screen coordinates of a point given relative to the viewport.
Coord screenX(int x) {
    return Coord{state().viewport.left} + x;
}
Coord screenY(int y) {
    return Coord{state().viewport.top} + y;
}

}  // namespace

void putPixel(int x, int y, int colour) {
    if (!state().active) return;
    detail::plot(detail::clipRect(), screenX(x), screenY(y), detail::deviceColour(colour));
    detail::changed();
}

int getPixel(int x, int y) {
    const detail::State& st = state();
    const Coord sx = screenX(x), sy = screenY(y);
    if (!st.active || sx < 0 || sy < 0 || sx >= st.width || sy >= st.height) return 0;
    return st.pixels[static_cast<std::size_t>(sy) * st.width + static_cast<std::size_t>(sx)];
}

void line(int x1, int y1, int x2, int y2) {
    if (!state().active) return;
    detail::drawLine(detail::clipRect(), screenX(x1), screenY(y1), screenX(x2), screenY(y2),
                     detail::deviceColour(state().colour));
    detail::changed();
}

void rectangle(int left, int top, int right, int bottom) {
    if (!state().active) return;
    const detail::Clip clip = detail::clipRect();
    const std::uint8_t index = detail::deviceColour(state().colour);
    const Coord l = screenX(left), t = screenY(top), r = screenX(right), b = screenY(bottom);
    detail::drawLine(clip, l, t, r, t, index);
    detail::drawLine(clip, r, t, r, b, index);
    detail::drawLine(clip, r, b, l, b, index);
    detail::drawLine(clip, l, b, l, t, index);
    detail::changed();
}

void circle(int x, int y, int radius) {
    if (!state().active || radius < 0) return;
    const detail::State& st = state();
    const Coord ry = (Coord{radius} * st.mode.xAspect + st.mode.yAspect / 2) / st.mode.yAspect;
    ellipseOutline(screenX(x), screenY(y), radius, ry, detail::deviceColour(st.colour));
    detail::changed();
}

void fillEllipse(int x, int y, int xRadius, int yRadius) {
    if (!state().active || xRadius < 0 || yRadius < 0) return;
    const Coord cx = screenX(x), cy = screenY(y);
    if (xRadius > 0 && yRadius > 0) ellipseInside(cx, cy, xRadius, yRadius);
    ellipseOutline(cx, cy, xRadius, yRadius, detail::deviceColour(state().colour));
    detail::forgetTexts(cx - xRadius, cy - yRadius, cx + xRadius, cy + yRadius);
    detail::changed();
}

}  // namespace graph
