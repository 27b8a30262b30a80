/*
 * Chooses the window's size and place by arithmetic alone. placeOnDesktop first shrinks an inside
 * that exceeds the room its borders leave, then centres the whole frame if it was shrunk or stands
 * partly outside.
 */
#include "hosts/sdl/window_size.h"

#include <algorithm>

namespace sdlhost {
namespace {
constexpr Size OpeningSize{1280, 960};  // twice the text screen's 4:3 picture
}

Size initialWindowSize(int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0) return OpeningSize;
    if (usableWidth >= OpeningSize.w && usableHeight >= OpeningSize.h) return OpeningSize;
    const Rect fit = pictureRect(usableWidth, usableHeight);
    return {fit.w, fit.h};
}

Placement placeOnDesktop(const Rect& usable, const Borders& borders, const Rect& window,
                         Size minimum) {
    Placement p{window, false, false};
    if (usable.w <= 0 || usable.h <= 0) return p;
    const int roomW = usable.w - borders.left - borders.right;
    const int roomH = usable.h - borders.top - borders.bottom;
    if (window.w > roomW || window.h > roomH) {
        // A room of zero or less would read as unknown and give 1280×960, hence at least 1. With
        // 1366×768 usable and a 30-pixel title bar, the room's height is 738 and the fit 984×738.
        const Size fit = initialWindowSize(std::max(roomW, 1), std::max(roomH, 1));
        // The fit never enlarges a side, but minimum is applied last and wins even over the room.
        p.window.w = std::max(std::min(fit.w, window.w), minimum.w);
        p.window.h = std::max(std::min(fit.h, window.h), minimum.h);
        p.resized = p.window.w != window.w || p.window.h != window.h;
    }
    // The frame: the inside and its decorations.
    const int frameX = p.window.x - borders.left, frameY = p.window.y - borders.top;
    const int frameW = p.window.w + borders.left + borders.right;
    const int frameH = p.window.h + borders.top + borders.bottom;
    const bool inside = frameX >= usable.x && frameY >= usable.y &&
                        frameX + frameW <= usable.x + usable.w &&
                        frameY + frameH <= usable.y + usable.h;
    if (p.resized || !inside) {
        // Centred, and never with its title bar above or left of the area.
        p.window.x = usable.x + std::max((usable.w - frameW) / 2, 0) + borders.left;
        p.window.y = usable.y + std::max((usable.h - frameH) / 2, 0) + borders.top;
        // A shrunk window may already stand at the centred place, so moved is compared separately.
        p.moved = p.window.x != window.x || p.window.y != window.y;
    }
    return p;
}

}  // namespace sdlhost
