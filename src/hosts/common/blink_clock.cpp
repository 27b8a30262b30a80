/*
 * Turns milliseconds into 70 Hz frame numbers, from which both the blink phases and the time of
 * their next change are derived.
 */
#include "hosts/common/blink_clock.h"

namespace hosts {
namespace {

constexpr int CursorFrames = 8, TextFrames = 16;

std::int64_t vgaFrame(std::int64_t nowMs) {
    return nowMs * VgaFramesPerSecond / 1000;
}

}  // namespace

BlinkPhases blinkPhasesAt(std::int64_t nowMs) {
    const std::int64_t frame = vgaFrame(nowMs);
    return {(frame / TextFrames) % 2 == 0, (frame / CursorFrames) % 2 == 0};
}

std::int64_t nextBlinkChangeMs(std::int64_t nowMs, bool cursorToo) {
    const int period = cursorToo ? CursorFrames : TextFrames;
    // At 0 ms with period 8 the next frame is 8, and rounding up gives 115 ms; 114 ms would still
    // be frame 7.
    const std::int64_t nextFrame = (vgaFrame(nowMs) / period + 1) * period;
    // The first ms whose frame number reaches nextFrame.
    return (nextFrame * 1000 + VgaFramesPerSecond - 1) / VgaFramesPerSecond;
}

bool hasBlinkingCells(const crt::Screen& screen) {
    for (const auto& row : screen) {
        for (const crt::Cell& cell : row) {
            if (cell.attr & 0x80) return true;
        }
    }
    return false;
}

}  // namespace hosts
