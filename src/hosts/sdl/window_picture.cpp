/*
 * Keeps a copy of the mode's pixels last drawn and compares each new screen with it row by row.
 * Changed runs are copied, scaled through the PictureScaler into the window surface, and sent as
 * rectangles in one update. A new surface size, a new mode or the whole_ flag takes the other
 * path, which recomputes the picture's place, draws everything and refills the copy. Both paths
 * write their pixels through drawBand, which expects the scaler and picture_ to be set already.
 */
#include "hosts/sdl/window_picture.h"

#include <algorithm>
#include <cstring>

namespace sdlhost {
namespace {

bool isRgb32(const SDL_Surface* surface) {
    return surface->format->format == SDL_PIXELFORMAT_RGB888;
}

// Black around the picture: above and below it, left and right of it.
void fillAround(SDL_Surface* surface, const Rect& picture) {
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const SDL_Rect bands[] = {
        {0, 0, surface->w, picture.y},
        {0, picture.y + picture.h, surface->w, surface->h - picture.y - picture.h},
        {0, picture.y, picture.x, picture.h},
        {picture.x + picture.w, picture.y, surface->w - picture.x - picture.w, picture.h},
    };
    for (const SDL_Rect& band : bands) {
        // A picture that touches the window's edge leaves bands of no width or height, which are
        // skipped.
        if (band.w > 0 && band.h > 0) SDL_FillRect(surface, &band, black);
    }
}

}  // namespace

bool WindowPicture::show(SDL_Window* window, const std::vector<std::uint32_t>& pixels, int width,
                         int height) {
    rowsSent_ = 0;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return false;
    // Both paths read width * height pixels, so a shorter vector is refused before any is read.
    if (pixels.size() < static_cast<std::size_t>(width) * height) return false;
    const bool resized = surface->w != surfaceWidth_ || surface->h != surfaceHeight_;
    const bool newMode = width != scaler_.width() || height != scaler_.height();
    // whole_ starts out true, so the first frame comes this way and gives shown_ its size, on
    // which the comparison below relies.
    if (resized || newMode || whole_) {
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
        picture_ = pictureRect(surface->w, surface->h);
        scaler_.setSizes(width, height, picture_.w, picture_.h);
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
        fillAround(surface, picture_);
        drawBand(surface, pixels.data(), 0, picture_.h);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        shown_.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(width) * height);
        whole_ = false;
        rowsSent_ = surface->h;
        return SDL_UpdateWindowSurface(window) == 0;
    }

    // The runs of mode rows that differ from what the window shows.
    sent_.clear();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    int y = 0;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    while (y < height) {
        const auto differs = [&](int row) {
            const std::size_t at = static_cast<std::size_t>(row) * width;
            return std::memcmp(pixels.data() + at, shown_.data() + at, rowBytes) != 0;
        };
        if (!differs(y)) {
            ++y;
            continue;
        }
        // With rows 3 to 5 changed, first is 3 and y stops at 6: the run is [first, y).
        const int first = y;
        while (y < height && differs(y)) ++y;
        // The copy comes before the drawing because drawBand is given shown_, not pixels.
        std::memcpy(shown_.data() + static_cast<std::size_t>(first) * width,
                    pixels.data() + static_cast<std::size_t>(first) * width,
                    rowBytes * static_cast<std::size_t>(y - first));
        const PictureScaler::Rows rows = scaler_.rowsShowing(first, y);
        if (rows.bottom <= rows.top) continue;
        drawBand(surface, shown_.data(), rows.top, rows.bottom);
        sent_.push_back({picture_.x, picture_.y + rows.top, picture_.w, rows.bottom - rows.top});
        rowsSent_ += rows.bottom - rows.top;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // An unchanged screen counts as shown, without a call to SDL's update.
    if (sent_.empty()) return true;
    return SDL_UpdateWindowSurfaceRects(window, sent_.data(), static_cast<int>(sent_.size())) == 0;
}

// Picture rows [top, bottom) into the window's buffer, converted where the
// buffer is not 32-bit 0xRRGGBB.
void WindowPicture::drawBand(SDL_Surface* surface, const std::uint32_t* pixels, int top,
                             int bottom) {
    if (picture_.w <= 0 || bottom <= top) return;
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    if (isRgb32(surface)) {
        auto* out = reinterpret_cast<std::uint32_t*>(
            base + static_cast<std::ptrdiff_t>(picture_.y + top) * surface->pitch +
            static_cast<std::ptrdiff_t>(picture_.x) * 4);
        // SDL's pitch counts bytes, the scaler's stride pixels, hence the division by 4.
        scaler_.drawRows(pixels, top, bottom, out, surface->pitch / 4);
        return;
    }
    // Only the band is staged, so its first row is picture row top, packed at picture_.w pixels a
    // row.
    staging_.resize(static_cast<std::size_t>(picture_.w) * (bottom - top));
    scaler_.drawRows(pixels, top, bottom, staging_.data(), picture_.w);
    std::uint8_t* out = base + static_cast<std::ptrdiff_t>(picture_.y + top) * surface->pitch +
                        static_cast<std::ptrdiff_t>(picture_.x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(picture_.w, bottom - top, SDL_PIXELFORMAT_RGB888, staging_.data(),
                      picture_.w * 4, surface->format->format, out, surface->pitch);
}

}  // namespace sdlhost
