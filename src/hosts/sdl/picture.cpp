#include "hosts/sdl/picture.h"

#include <algorithm>

namespace sdlhost {
namespace {
constexpr int kBaseWidth = 640, kBaseHeight = 480;  // the text mode's 4:3 picture
}

Rect pictureRect(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    Rect r;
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
    return {std::max(1, pictureWidth / width), std::max(1, pictureHeight / height)};
}

Size initialWindowSize(int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0) return {2 * kBaseWidth, 2 * kBaseHeight};
    if (usableWidth >= 2 * kBaseWidth && usableHeight >= 2 * kBaseHeight)
        return {2 * kBaseWidth, 2 * kBaseHeight};
    const Rect fit = pictureRect(usableWidth, usableHeight);
    return {fit.w, fit.h};
}

void enlarge(const std::vector<std::uint32_t>& pixels, int width, int height, Factors factors,
             std::vector<std::uint32_t>& out) {
    const int outWidth = width * factors.x;
    out.resize(static_cast<std::size_t>(outWidth) * height * factors.y);
    std::uint32_t* dst = out.data();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* src = pixels.data() + static_cast<std::size_t>(y) * width;
        std::uint32_t* rowStart = dst;
        for (int x = 0; x < width; ++x) {
            for (int i = 0; i < factors.x; ++i) *dst++ = src[x];
        }
        for (int i = 1; i < factors.y; ++i) {
            std::copy(rowStart, rowStart + outWidth, dst);
            dst += outWidth;
        }
    }
}

}  // namespace sdlhost
