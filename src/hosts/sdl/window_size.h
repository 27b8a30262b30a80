// How large the window opens and where it stands on the desktop's usable area
// (the screen less its panels). No SDL.
//
// It opens at twice the text screen's 4:3 picture (1280×960) when the usable
// area holds it, else at the largest 4:3 size it holds. The desktop's
// decorations (title bar, frame) are known only once the window is there:
// then it shrinks, when need be, so that it and they fit the usable area (on
// a 1366×768 laptop the title bar counts), and moves so that they stand inside.
#pragma once

#include "hosts/sdl/picture.h"

namespace sdlhost {

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};
// 0×0: not known, 1280×960 then.
Size initialWindowSize(int usableWidth, int usableHeight);

// The decorations' thickness on each side of the window's inside.
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

struct Placement {
    Rect window;  // the inside: its position on the desktop and its size
    bool resized = false, moved = false;
    bool operator==(const Placement&) const = default;
};
// Where a window whose inside stands at `window` goes so that it and its
// borders fit `usable` (at least minimum in size); nothing changes when they
// fit already. A usable area of no size changes nothing.
Placement placeOnDesktop(const Rect& usable, const Borders& borders, const Rect& window,
                         Size minimum);

}  // namespace sdlhost
