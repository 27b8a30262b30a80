/*
 * Queues button changes with their times and hands them to the driver in order, by age or by
 * reading, while motion bypasses the queue.
 */
#include "hosts/web/pointer_feed.h"

#include <algorithm>

#include "platform/host_input.h"

namespace web {

void PointerFeed::move(int dxMickeys, int dyMickeys) {
    if (dxMickeys != 0 || dyMickeys != 0) hostinput::moveMouse(dxMickeys, dyMickeys);
}

void PointerFeed::buttons(int held, std::int64_t nowMs) {
    // Compared with the newest queued state, not the applied one: a release is kept while its
    // press still waits.
    const int last = changes_.empty() ? applied_ : changes_.back().buttons;
    if (held != last) changes_.push_back({held, nowMs});
}

void PointerFeed::apply(int held) {
    applied_ = held;
    hostinput::setMouseButtons(held);
}

void PointerFeed::pump(platform::PumpEvent event, std::int64_t nowMs) {
    while (!changes_.empty() && nowMs - changes_.front().atMs >= kHoldMs) {
        apply(changes_.front().buttons);
        changes_.pop_front();
    }
    if (event == platform::PumpEvent::DevicePoll && !changes_.empty()) {
        apply(changes_.front().buttons);
        changes_.pop_front();
    }
}

void PointerFeed::reset() {
    changes_.clear();
    apply(0);
}

int PointerFeed::dueInMs(std::int64_t nowMs) const {
    if (changes_.empty()) return -1;
    // Queued at 1000 and asked at 1040 gives 60; an overdue change gives 0, as -1 means none.
    return static_cast<int>(std::max<std::int64_t>(changes_.front().atMs + kHoldMs - nowMs, 0));
}

}  // namespace web
