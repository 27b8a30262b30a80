// The desktop's mouse as a PC mouse: pointer motion over the window turned
// into mickeys, and button changes held until the program has seen them.
// No SDL.
//
// Motion: 8 mickeys for the width of a text column of the picture and 8 for
// the height of a text row (640 across it, 200 down), so that at the ratio the
// program sets (8 mickeys per 8 pixels) the driver's pointer on its 640×200
// screen keeps pace with the desktop's over the picture. What does not make a
// whole mickey is kept for the next motion, so slow motion is not lost.
//
// Buttons: 1 left, 2 right, 4 middle. While the program reads the buttons, a
// change waits until it has read them since the previous change, so a quick
// click is seen both pressed and released however slow its passes are (but
// no longer than kMaxWaitMs). While it does not read them (the mouse is off
// in its menus), the driver simply follows the buttons.
#pragma once

#include <cstdint>
#include <deque>

namespace sdlhost {

inline constexpr int kMickeysAcross = 640, kMickeysDown = 200;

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

class ButtonFeed {
  public:
    // The program reads the buttons if it did within this time.
    static constexpr int kReadingMs = 100;
    static constexpr int kMaxWaitMs = 1000;

    // The buttons held now (the desktop's view).
    void report(int buttons, std::int64_t nowMs);
    // Called on every pump with the count of the program's readings of the
    // buttons so far; returns the buttons the driver is to hold from now on.
    int pump(long statusReads, std::int64_t nowMs);
    int applied() const { return applied_; }
    void reset() {
        changes_.clear();
        applied_ = 0;
    }

  private:
    struct Change {
        int buttons;
        std::int64_t atMs;
        bool whileReading;  // the program was reading the buttons when it came
    };
    void apply(int buttons, long statusReads);
    std::deque<Change> changes_;
    int applied_ = 0;
    long readsAtApply_ = -1;  // the count of readings when the last change was applied
    long lastReads_ = 0;
    std::int64_t lastReadMs_ = -kReadingMs;  // when the count last grew
};

// SDL's button numbers (1 left, 2 middle, 3 right) as the driver's bits.
int driverButtonBit(int sdlButton);

}  // namespace sdlhost
