// Pixels, lines, rectangles, circles and filled ellipses.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/graph/fill.h"
#include "platform/graph/state.h"

namespace graph {
namespace detail {

void drawLine(const Clip& clip, int x1, int y1, int x2, int y2, std::uint8_t index) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(clip, x1, y1, index);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

}  // namespace detail

namespace {

using detail::state;

// The points of an ellipse's quarter below and right of its centre, (0, ry)
// to (rx, 0), each as (dx, dy), in an unbroken chain of pixels that touch at
// their sides or corners. Both radii are above 0.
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

// The widest dx of the outline on each row dy = 0..ry.
std::vector<int> ellipseHalfWidths(int rx, int ry) {
    std::vector<int> widths(static_cast<std::size_t>(ry) + 1, 0);
    quarterEllipse(rx, ry, [&](int dx, int dy) { widths[dy] = std::max(widths[dy], dx); });
    return widths;
}

void ellipseOutline(int cx, int cy, int rx, int ry, std::uint8_t index) {
    const detail::Clip clip = detail::clipRect();
    if (rx <= 0 || ry <= 0) {
        detail::drawLine(clip, cx - std::max(rx, 0), cy - std::max(ry, 0), cx + std::max(rx, 0),
                         cy + std::max(ry, 0), index);
        return;
    }
    quarterEllipse(rx, ry, [&](int dx, int dy) {
        detail::plot(clip, cx + dx, cy + dy, index);
        detail::plot(clip, cx - dx, cy + dy, index);
        detail::plot(clip, cx + dx, cy - dy, index);
        detail::plot(clip, cx - dx, cy - dy, index);
    });
}

// Screen coordinates of a point given relative to the viewport.
int screenX(int x) {
    return state().viewport.left + x;
}
int screenY(int y) {
    return state().viewport.top + y;
}

}  // namespace

void putPixel(int x, int y, int colour) {
    if (!state().active) return;
    detail::plot(detail::clipRect(), screenX(x), screenY(y), detail::deviceColour(colour));
    detail::changed();
}

int getPixel(int x, int y) {
    const detail::State& st = state();
    const int sx = screenX(x), sy = screenY(y);
    if (!st.active || sx < 0 || sy < 0 || sx >= st.width || sy >= st.height) return 0;
    return st.pixels[static_cast<std::size_t>(sy) * st.width + sx];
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
    const int l = screenX(left), t = screenY(top), r = screenX(right), b = screenY(bottom);
    detail::drawLine(clip, l, t, r, t, index);
    detail::drawLine(clip, r, t, r, b, index);
    detail::drawLine(clip, r, b, l, b, index);
    detail::drawLine(clip, l, b, l, t, index);
    detail::changed();
}

void circle(int x, int y, int radius) {
    if (!state().active || radius < 0) return;
    const detail::State& st = state();
    const long long ry =
        (static_cast<long long>(radius) * st.mode.xAspect + st.mode.yAspect / 2) / st.mode.yAspect;
    ellipseOutline(screenX(x), screenY(y), radius, static_cast<int>(ry),
                   detail::deviceColour(st.colour));
    detail::changed();
}

void fillEllipse(int x, int y, int xRadius, int yRadius) {
    if (!state().active || xRadius < 0 || yRadius < 0) return;
    const int cx = screenX(x), cy = screenY(y);
    if (xRadius > 0 && yRadius > 0) {
        const detail::Clip clip = detail::clipRect();
        const std::vector<int> widths = ellipseHalfWidths(xRadius, yRadius);
        for (int dy = 0; dy <= yRadius; ++dy) {
            detail::paintSpan(clip, cy + dy, cx - widths[dy], cx + widths[dy]);
            if (dy > 0) detail::paintSpan(clip, cy - dy, cx - widths[dy], cx + widths[dy]);
        }
    }
    ellipseOutline(cx, cy, xRadius, yRadius, detail::deviceColour(state().colour));
    detail::forgetTexts(cx - xRadius, cy - yRadius, cx + xRadius, cy + yRadius);
    detail::changed();
}

}  // namespace graph
