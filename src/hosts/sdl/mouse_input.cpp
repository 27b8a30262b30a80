#include "hosts/sdl/mouse_input.h"

namespace sdlhost {
namespace {

// Whole mickeys of rest / size, truncated towards zero; the rest keeps the remainder.
int take(long long& rest, int size) {
    const long long whole = rest / size;
    rest -= whole * size;
    return static_cast<int>(whole);
}

}  // namespace

Mickeys MickeyCounter::move(int dx, int dy, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return {};
    restX_ += static_cast<long long>(dx) * MickeysAcross;
    restY_ += static_cast<long long>(dy) * MickeysDown;
    return {take(restX_, pictureWidth), take(restY_, pictureHeight)};
}

int driverButtonBit(int sdlButton) {
    switch (sdlButton) {
        case 1:
            return 1;  // left
        case 2:
            return 4;  // middle
        case 3:
            return 2;  // right
        default:
            return 0;
    }
}

}  // namespace sdlhost
