/*
 * Notes what was presented and when, which pending() and due() then judge by.
 */
#include "hosts/sdl/frame_gate.h"

namespace sdlhost {

void FrameGate::presented(const Shown& shown, std::int64_t nowMs) {
    shown_ = shown;
    invalid_ = false;
    presented_ = true;
    lastMs_ = nowMs;
    ++frames_;
}

}  // namespace sdlhost
