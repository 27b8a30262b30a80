// The one blink of every host: the VGA's frame counter at 70 Hz. The cursor
// changes every 8 frames (about 114 ms), blinking text every 16 (about 229
// ms), counted from the host's start. A host that blinks the cursor itself
// (a terminal's own cursor) follows the text's phase alone.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace hosts {

inline constexpr int VgaFramesPerSecond = 70;

struct BlinkPhases {
    bool textOn = true;    // blinking characters shown
    bool cursorOn = true;  // the cursor shown
    bool operator==(const BlinkPhases&) const = default;
};
BlinkPhases blinkPhasesAt(std::int64_t nowMs);

// The first ms after nowMs at which the text's phase changes, or with
// cursorToo, the first at which either phase does.
std::int64_t nextBlinkChangeMs(std::int64_t nowMs, bool cursorToo = true);

// Whether any cell of the screen blinks (bit 7 of its attribute).
bool hasBlinkingCells(const crt::Screen& screen);

}  // namespace hosts
