#include "hosts/sdl/frame_gate.h"

namespace sdlhost {
namespace {
constexpr int kCursorFrames = 8, kTextFrames = 16;

std::int64_t vgaFrame(std::int64_t nowMs) {
    return nowMs * kVgaFramesPerSecond / 1000;
}
}  // namespace

BlinkPhases blinkPhasesAt(std::int64_t nowMs) {
    const std::int64_t frame = vgaFrame(nowMs);
    return {(frame / kTextFrames) % 2 == 0, (frame / kCursorFrames) % 2 == 0};
}

std::int64_t nextBlinkChangeMs(std::int64_t nowMs) {
    // The cursor's phase changes every 8 frames, and the text's only then too.
    const std::int64_t nextFrame = (vgaFrame(nowMs) / kCursorFrames + 1) * kCursorFrames;
    // The first ms whose frame number reaches nextFrame.
    return (nextFrame * 1000 + kVgaFramesPerSecond - 1) / kVgaFramesPerSecond;
}

void FrameGate::presented(const Shown& shown, std::int64_t nowMs) {
    shown_ = shown;
    invalid_ = false;
    presented_ = true;
    lastMs_ = nowMs;
    ++frames_;
}

}  // namespace sdlhost
