#include "hosts/terminal/mouse_feed.h"

#include "platform/host_input.h"

namespace term {

void MouseFeed::report(const InputEvent& mouse, std::int64_t nowMs) {
    hostinput::moveMouse(mouse.dxMickeys, mouse.dyMickeys);
    const int last = changes_.empty() ? applied_ : changes_.back().buttons;
    if (mouse.buttons != last) changes_.push_back({mouse.buttons, nowMs});
}

void MouseFeed::apply(int buttons) {
    applied_ = buttons;
    readsAtApply_ = hostinput::mouseStatusReads();
    hostinput::setMouseButtons(buttons);
}

void MouseFeed::pump(platform::PumpEvent event, std::int64_t nowMs) {
    while (!changes_.empty() && nowMs - changes_.front().atMs >= kHoldMs) {
        apply(changes_.front().buttons);
        changes_.pop_front();
    }
    // Any reading of the driver pumps, the motion's too: a change waits until
    // the buttons have been read since the last one was set.
    const bool lastSeen = !readsAtApply_ || hostinput::mouseStatusReads() != *readsAtApply_;
    if (event == platform::PumpEvent::DevicePoll && !changes_.empty() && lastSeen) {
        apply(changes_.front().buttons);
        changes_.pop_front();
    }
}

void MouseFeed::reset() {
    changes_.clear();
    apply(0);
    readsAtApply_.reset();
}

}  // namespace term
