#include "hosts/sdl/mouse_input.h"

namespace sdlhost {
namespace {

// Whole mickeys of rest / size, truncated towards zero; the rest keeps the remainder.
int take(long long& rest, int size) {
    const long long whole = rest / size;
    rest -= whole * size;
    return static_cast<int>(whole);
}

}  // namespace

Mickeys MickeyCounter::move(int dx, int dy, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return {};
    restX_ += static_cast<long long>(dx) * kMickeysAcross;
    restY_ += static_cast<long long>(dy) * kMickeysDown;
    return {take(restX_, pictureWidth), take(restY_, pictureHeight)};
}

void ButtonFeed::report(int buttons, std::int64_t nowMs) {
    const int last = changes_.empty() ? applied_ : changes_.back().buttons;
    if (buttons != last) changes_.push_back({buttons, nowMs, nowMs - lastReadMs_ < kReadingMs});
}

void ButtonFeed::apply(int buttons, long statusReads) {
    applied_ = buttons;
    readsAtApply_ = statusReads;
}

int ButtonFeed::pump(long statusReads, std::int64_t nowMs) {
    if (statusReads != lastReads_) {
        lastReads_ = statusReads;
        lastReadMs_ = nowMs;
    }
    // Changes nobody is waiting to read, or that waited too long: at once.
    while (!changes_.empty() &&
           (!changes_.front().whileReading || nowMs - changes_.front().atMs >= kMaxWaitMs)) {
        apply(changes_.front().buttons, statusReads);
        changes_.pop_front();
    }
    // The next change once the last one has been read.
    if (!changes_.empty() && statusReads != readsAtApply_) {
        apply(changes_.front().buttons, statusReads);
        changes_.pop_front();
    }
    return applied_;
}

int driverButtonBit(int sdlButton) {
    switch (sdlButton) {
        case 1:
            return 1;  // left
        case 2:
            return 4;  // middle
        case 3:
            return 2;  // right
        default:
            return 0;
    }
}

}  // namespace sdlhost
