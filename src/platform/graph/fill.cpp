// Fill patterns, the fill style and the flood fill.
#include "platform/graph/fill.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace graph {
namespace {

using detail::state;

// Our 8×8 patterns, rows from the top, bit 7 the leftmost pixel. They are
// aligned to the screen, so neighbouring areas filled alike join seamlessly.
constexpr std::array<FillPattern, FillPatternCount> Patterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // lines, one row in four
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // thin slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // thick slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // thick back-slashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // thin back-slashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // square grid
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal grid
    {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00},  // alternate pixels, lines offset
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // sparse dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // dense dots
}};

}  // namespace

namespace detail {

void paintSpan(const Clip& clip, Coord spanY, Coord spanX1, Coord spanX2) {
    if (spanY < clip.top || spanY > clip.bottom) return;
    const Coord left = std::max<Coord>(spanX1, clip.left);
    const Coord right = std::min<Coord>(spanX2, clip.right);
    if (left > right) return;
    // Inside the clip rectangle: the screen's own ints.
    const int y = static_cast<int>(spanY), x1 = static_cast<int>(left),
              x2 = static_cast<int>(right);
    State& st = state();
    const std::uint8_t bits = Patterns[st.fillPattern][y & 7];
    const std::uint8_t ink = deviceColour(st.fillColour);
    std::uint8_t* row = st.pixels.data() + static_cast<std::size_t>(y) * st.width;
    if (bits == 0xFF || bits == 0x00) {
        std::memset(row + x1, bits ? ink : 0, static_cast<std::size_t>(x2 - x1 + 1));
        return;
    }
    // The row's eight pixels, repeated along the span.
    std::uint8_t cycle[16];
    for (int i = 0; i < 8; ++i) cycle[i] = cycle[i + 8] = (bits & (0x80 >> i)) ? ink : 0;
    int x = x1;
    for (; x <= x2 && (x & 7) != 0; ++x) row[x] = cycle[x & 7];
    for (; x + 8 <= x2 + 1; x += 8) std::memcpy(row + x, cycle, 8);
    for (; x <= x2; ++x) row[x] = cycle[x & 7];
}

}  // namespace detail

const FillPattern& fillPattern(int pattern) {
    return Patterns[std::clamp(pattern, 0, FillPatternCount - 1)];
}

void setFillStyle(int pattern, int colour) {
    if (pattern < 0 || pattern >= FillPatternCount) {
        state().result = GrBadArgument;
        return;
    }
    state().fillPattern = pattern;
    state().fillColour = colour;
}

namespace {

// First x in [x, end) whose byte differs from edge (end when none), eight
// bytes at a time.
int findOther(const std::uint8_t* row, int x, int end, std::uint8_t edge) {
    const std::uint64_t all = 0x0101010101010101ull * edge;
    while (x + 8 <= end) {
        std::uint64_t word;
        std::memcpy(&word, row + x, 8);
        const std::uint64_t diff = word ^ all;
        if (diff != 0) return x + std::countr_zero(diff) / 8;
        x += 8;
    }
    while (x < end && row[x] == edge) ++x;
    return x;
}

// First x in [x, end) whose byte is edge (end when none).
int findEdge(const std::uint8_t* row, int x, int end, std::uint8_t edge) {
    if (x >= end) return end;
    const void* hit = std::memchr(row + x, edge, static_cast<std::size_t>(end - x));
    return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - row) : end;
}

struct Span {
    int y, x1, x2;
};

// The flood fill's scratch, kept from one fill to the next.
struct FillWork {
    std::vector<std::uint8_t> picture;  // a copy: pixels taken get the border's colour
    std::vector<Span> found;
    std::vector<Span> pending;
};

}  // namespace

// Scan lines: the area is found first, as spans of rows, in a copy of the
// picture as it was, and painted afterwards, so a pattern that paints in the
// border's colour (as in a two-colour mode) never stops the fill half-way. A
// span taken is marked in the copy with the border's colour. The work list is
// explicit: no recursion, whatever the shape.
void floodFill(int x, int y, int border) {
    detail::State& st = state();
    if (!st.active) return;
    const detail::Clip clip = detail::clipRect();
    const detail::Coord seedX = detail::Coord{st.viewport.left} + x;
    const detail::Coord seedY = detail::Coord{st.viewport.top} + y;
    if (seedX < clip.left || seedX > clip.right || seedY < clip.top || seedY > clip.bottom) return;
    const int sx = static_cast<int>(seedX), sy = static_cast<int>(seedY);
    const std::uint8_t edge = detail::deviceColour(border);
    const int width = st.width;
    if (st.pixels[static_cast<std::size_t>(sy) * width + sx] == edge) return;

    static FillWork work;
    work.picture = st.pixels;
    work.found.clear();
    work.pending.clear();
    auto row = [&](int ry) { return work.picture.data() + static_cast<std::size_t>(ry) * width; };
    // Takes the open run through (rx, ry), which must be open.
    auto take = [&](int rx, int ry) {
        std::uint8_t* r = row(ry);
        int left = rx;
        while (left > clip.left && r[left - 1] != edge) --left;
        const int right = findEdge(r, rx, clip.right + 1, edge) - 1;
        std::memset(r + left, edge, static_cast<std::size_t>(right - left + 1));
        work.found.push_back({ry, left, right});
        work.pending.push_back({ry, left, right});
        return right;
    };
    take(sx, sy);
    while (!work.pending.empty()) {
        const Span s = work.pending.back();
        work.pending.pop_back();
        for (const int ny : {s.y - 1, s.y + 1}) {
            if (ny < clip.top || ny > clip.bottom) continue;
            const std::uint8_t* r = row(ny);
            int rx = s.x1;
            for (;;) {
                rx = findOther(r, rx, s.x2 + 1, edge);
                if (rx > s.x2) break;
                rx = take(rx, ny) + 2;
            }
        }
    }
    for (const Span& s : work.found) detail::paintSpan(clip, s.y, s.x1, s.x2);
    detail::changed();
}

}  // namespace graph
