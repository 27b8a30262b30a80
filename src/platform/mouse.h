// The mouse driver as the program calls it: reset, button status, set the
// pointer's position, read (and clear) the motion counters, set the ratio of
// motion counts (mickeys) to pixels. Each call pumps the host first, so what
// the pointing device did up to now is there to be read.
//
// With no pointing device at all the driver answers "not installed" to the
// reset and reports no buttons and no motion. The position lives on a virtual
// screen of 640×200 pixels (the text screen, 8×8 pixels a cell).
//
// The buttons as the program reads them: each reading shows the next change
// the device reported, in turn, so a click whose press and release both came
// between two readings is seen pressed, then released, whatever the pace of
// the program's passes. A change not read within ClickKeptMs is past: the
// buttons as they are since count instead, so nothing is held for a program
// that does not read the buttons (the mouse off in its menus). A reset
// forgets the changes not read yet.
#pragma once

#include <cstdint>

namespace mousedriver {

inline constexpr int VirtualWidth = 640;
inline constexpr int VirtualHeight = 200;
inline constexpr std::int64_t ClickKeptMs = 1000;

struct ResetAnswer {
    bool installed = false;
    int buttons = 0;  // how many the device has
};
// Puts the driver in its start state: pointer at the centre, no motion
// counted, 8 mickeys per 8 pixels across and 16 down.
ResetAnswer reset();

struct Status {
    int buttons = 0;  // held now: 1 left, 2 right, 4 middle
    int x = 0, y = 0;
};
Status status();

void setPosition(int x, int y);  // kept within the virtual screen

struct Motion {
    int horizontal = 0;  // mickeys since the last reading, right positive
    int vertical = 0;    // down positive; both within a signed 16-bit count
};
Motion motion();

// Mickeys the device must move for 8 pixels of pointer travel (1 at least).
void setRatio(int horizontalMickeys, int verticalMickeys);

}  // namespace mousedriver
