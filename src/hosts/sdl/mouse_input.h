// The desktop's mouse as a PC mouse: pointer motion over the window turned
// into mickeys, SDL's buttons as the driver's. No SDL. (The driver shows
// each button change to the program's readings: mouse.h.)
//
// Motion: 8 mickeys for the width of a text column of the picture and 8 for
// the height of a text row (640 across it, 200 down), so that at the ratio the
// program sets (8 mickeys per 8 pixels) the driver's pointer on its 640×200
// screen keeps pace with the desktop's over the picture. What does not make a
// whole mickey is kept for the next motion, so slow motion is not lost.
#pragma once

#include <cstdint>

namespace sdlhost {

inline constexpr int MickeysAcross = 640, MickeysDown = 200;

struct Mickeys {
    int dx = 0, dy = 0;
    bool operator==(const Mickeys&) const = default;
};

class MickeyCounter {
  public:
    // Motion of dx, dy pixels over a picture pictureWidth×pictureHeight pixels large.
    Mickeys move(int dx, int dy, int pictureWidth, int pictureHeight);
    void reset() { restX_ = restY_ = 0; }

  private:
    long long restX_ = 0, restY_ = 0;  // in mickeys × picture pixels
};

// SDL's button numbers (1 left, 2 middle, 3 right) as the driver's bits.
int driverButtonBit(int sdlButton);

}  // namespace sdlhost
