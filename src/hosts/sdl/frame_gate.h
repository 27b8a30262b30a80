// When the window presents a frame: only when what it would show differs
// from what it shows, and never sooner than one display refresh after the
// last frame. No SDL; the host passes the clock in.
#pragma once

#include <cstdint>

namespace sdlhost {

// What a frame shows, as far as telling two frames apart.
struct Shown {
    bool graphics = false;
    std::uint64_t content = 0;  // the text screen's generation, or the graphics frame's changes
    bool textOn = true;         // true whenever no cell blinks
    bool cursorOn = false;      // false whenever the cursor is hidden
    bool operator==(const Shown&) const = default;
};

class FrameGate {
  public:
    explicit FrameGate(int intervalMs) : intervalMs_(intervalMs) {}

    void setIntervalMs(int ms) { intervalMs_ = ms > 0 ? ms : 1; }
    int intervalMs() const { return intervalMs_; }
    // The window lost its picture (shown, exposed, resized): the next frame is due.
    void invalidate() { invalid_ = true; }
    // Something new to show (whatever the clock says).
    bool pending(const Shown& wanted) const { return invalid_ || !(wanted == shown_); }
    // A frame may go out now: something new, and a refresh has passed.
    bool due(const Shown& wanted, std::int64_t nowMs) const {
        return pending(wanted) && nowMs >= nextAllowedMs();
    }
    std::int64_t nextAllowedMs() const { return presented_ ? lastMs_ + intervalMs_ : 0; }
    void presented(const Shown& shown, std::int64_t nowMs);
    std::uint64_t frames() const { return frames_; }

  private:
    int intervalMs_;
    bool invalid_ = true;
    bool presented_ = false;
    Shown shown_;
    std::int64_t lastMs_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace sdlhost
