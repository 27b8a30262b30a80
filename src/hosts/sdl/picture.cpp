/*
 * Fits a 4:3 picture into the window and scales a mode's pixels to it. setSizes works out, for
 * each picture column and row, which one or two mode pixels it shows and how they mix; drawRows
 * then only follows these taps, and rowsShowing uses them to find the picture rows that a change
 * of mode rows touches. setSizes therefore comes before both.
 */
#include "hosts/sdl/picture.h"

#include <algorithm>
#include <cstdint>

namespace sdlhost {
Rect pictureRect(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    Rect r;
    // Compares the window's shape with 4:3 without dividing. A window of 1000×600 is too wide
    // (3000 against 2400), so the height decides: 800×600, with 100 pixels free on either side.
    if (static_cast<long long>(windowWidth) * 3 <= static_cast<long long>(windowHeight) * 4) {
        r.w = windowWidth;
        r.h = std::max(1, windowWidth * 3 / 4);
    } else {
        r.h = windowHeight;
        r.w = std::max(1, windowHeight * 4 / 3);
    }
    r.x = (windowWidth - r.w) / 2;
    r.y = (windowHeight - r.h) / 2;
    return r;
}

Factors wholeFactors(int width, int height, int pictureWidth, int pictureHeight) {
    if (width <= 0 || height <= 0) return {};
    const auto reaching = [](int mode, int picture) {
        // Rounds up, so the repeated mode is at least as large as the picture: 640 across a
        // picture of 960 gives (960 + 639) / 640 = 2.
        return std::max(1, static_cast<int>((static_cast<long long>(picture) + mode - 1) / mode));
    };
    return {reaching(width, pictureWidth), reaching(height, pictureHeight)};
}

namespace {

// a + (b - a) * weight / 256 for each of the three channels, rounded.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight) {
    // Red and blue are 16 bits apart, so one multiplication serves both without one running into
    // the other. The added constants are half of 256 in each channel, for rounding.
    const auto w = static_cast<std::uint32_t>(weight), v = 256 - w;
    const std::uint32_t redBlue =
        (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w + 0x800080) >> 8) & 0xFF00FF;
    const std::uint32_t green =
        (((a & 0x00FF00) * v + (b & 0x00FF00) * w + 0x008000) >> 8) & 0x00FF00;
    return redBlue | green;
}

// The same blend of two whole rows, byte by byte (the top byte of each pixel
// is 0 and stays so): a loop the compiler turns into vector instructions.
void blendRows(const std::uint32_t* a, const std::uint32_t* b, int weight, int pixels,
               std::uint32_t* out) {
    const auto* from = reinterpret_cast<const std::uint8_t*>(a);
    const auto* to = reinterpret_cast<const std::uint8_t*>(b);
    auto* into = reinterpret_cast<std::uint8_t*>(out);
    const auto w = static_cast<std::uint16_t>(weight), v = static_cast<std::uint16_t>(256 - weight);
    const int bytes = pixels * 4;
    for (int i = 0; i < bytes; ++i)
        into[i] = static_cast<std::uint8_t>((from[i] * v + to[i] * w + 128) >> 8);
}

}  // namespace

// Works as if each mode pixel were first repeated factor times and the result then sampled
// smoothly. For 2 mode pixels, factor 2 and 3 picture pixels, the positions are 42, 384 and 725:
// the first shows pixel 0, the second half of each (weight 128), the third pixel 1.
std::vector<PictureScaler::Tap> PictureScaler::taps(int modePixels, int factor, int picturePixels) {
    std::vector<Tap> out(static_cast<std::size_t>(std::max(picturePixels, 0)));
    if (modePixels <= 0) return out;
    const std::int64_t repeated = static_cast<std::int64_t>(modePixels) * factor;
    for (int i = 0; i < picturePixels; ++i) {
        // The centre of picture pixel i on the repeated mode, in 256ths of a
        // pixel from the centre of its first pixel: (i + 1/2) * repeated /
        // picture - 1/2.
        const std::int64_t at =
            ((2 * i + 1) * repeated * 256 - static_cast<std::int64_t>(picturePixels) * 256) /
            (2 * static_cast<std::int64_t>(picturePixels));
        // The clamp and the min below keep both taps on the mode, so the last picture pixel does
        // not reach past its edge.
        const std::int64_t clamped = std::clamp<std::int64_t>(at, 0, (repeated - 1) * 256);
        const std::int64_t near = clamped >> 8;
        const std::int64_t far = std::min(near + 1, repeated - 1);
        Tap& t = out[static_cast<std::size_t>(i)];
        t.first = static_cast<int>(near / factor);
        t.second = static_cast<int>(far / factor);
        // Two neighbours that repeat the same mode pixel need no mixing, so blending is left to
        // the seams between pixels.
        t.weight = t.first == t.second ? 0 : static_cast<int>(clamped & 255);
        // With no weight the second pixel adds nothing; making it equal to the first keeps
        // rowsShowing from counting it.
        if (t.weight == 0) t.second = t.first;
    }
    return out;
}

void PictureScaler::setSizes(int width, int height, int pictureWidth, int pictureHeight) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    const Factors f = wholeFactors(width_, height_, pictureWidth, pictureHeight);
    columns_ = taps(width_, f.x, pictureWidth);
    rows_ = taps(height_, f.y, pictureHeight);
    columnsExact_ =
        std::all_of(columns_.begin(), columns_.end(), [](const Tap& t) { return t.weight == 0; });
    // Not 0 only when every mode pixel covers the same whole number of columns: 640 on 1280 gives
    // 2.
    repeatAcross_ = columnsExact_ && pictureWidth == width_ * f.x ? f.x : 0;
    blended_.resize(static_cast<std::size_t>(width_));
}

// Takes mode rows first up to but not including last, and answers in the same half-open way. A
// picture row that mixes mode rows 4 and 5 is found for a change of row 5 alone.
PictureScaler::Rows PictureScaler::rowsShowing(int first, int last) const {
    Rows r{pictureHeight(), pictureHeight()};
    for (int y = 0; y < pictureHeight(); ++y) {
        const Tap& t = rows_[static_cast<std::size_t>(y)];
        if (t.second < first || t.first >= last) continue;
        if (r.top == pictureHeight()) r.top = y;
        r.bottom = y + 1;
    }
    // The picture's height stood for "none found"; the answer is then the empty span 0 to 0.
    if (r.top == pictureHeight()) r.top = r.bottom = 0;
    return r;
}

// out is where the first drawn row goes, not the picture's first row, and the pitch counts pixels,
// not bytes.
void PictureScaler::drawRows(const std::uint32_t* mode, int top, int bottom, std::uint32_t* out,
                             int pitchPixels) {
    top = std::max(top, 0);
    bottom = std::min(bottom, pictureHeight());
    for (int y = top; y < bottom; ++y, out += pitchPixels) {
        const Tap& down = rows_[static_cast<std::size_t>(y)];
        const std::uint32_t* row = mode + static_cast<std::size_t>(down.first) * width_;
        // Mixing down comes first, while the row is still only as wide as the mode; the widening
        // below then works the same on a mixed row or an original one.
        if (down.weight != 0) {
            const std::uint32_t* next = mode + static_cast<std::size_t>(down.second) * width_;
            blendRows(row, next, down.weight, width_, blended_.data());
            row = blended_.data();
        }
        const int pictureWidth = this->pictureWidth();
        if (repeatAcross_ == 1) {
            std::copy(row, row + width_, out);
        } else if (repeatAcross_ == 2) {  // the text screen and the VGA at 1280 across
            for (int x = 0; x < width_; ++x) out[2 * x] = out[2 * x + 1] = row[x];
        } else if (repeatAcross_ > 2) {
            std::uint32_t* to = out;
            for (int x = 0; x < width_; ++x, to += repeatAcross_)
                std::fill(to, to + repeatAcross_, row[x]);
        } else if (columnsExact_) {
            for (int x = 0; x < pictureWidth; ++x) out[x] = row[columns_[x].first];
        } else {
            for (int x = 0; x < pictureWidth; ++x) {
                const Tap& across = columns_[x];
                out[x] = blend(row[across.first], row[across.second], across.weight);
            }
        }
    }
}

}  // namespace sdlhost
