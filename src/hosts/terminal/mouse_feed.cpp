#include "hosts/terminal/mouse_feed.h"

#include <algorithm>

#include "platform/devices.h"

namespace term {
namespace {
// The driver's virtual screen in text mode: 640×200, 8×8 pixels a cell.
constexpr int kPixelsPerCell = 8;
constexpr int kVirtualWidth = 640, kVirtualHeight = 200;
}  // namespace

void MouseFeed::report(const InputEvent& mouse, std::int64_t nowMs) {
    mousedev::State& m = mousedev::state();
    mousedev::move(mouse.dxMickeys, mouse.dyMickeys);
    m.x = std::clamp((mouse.column - 1) * kPixelsPerCell, 0, kVirtualWidth - 1);
    m.y = std::clamp((mouse.row - 1) * kPixelsPerCell, 0, kVirtualHeight - 1);
    const int last = changes_.empty() ? m.buttons : changes_.back().buttons;
    if (mouse.buttons != last) changes_.push_back({mouse.buttons, nowMs});
}

void MouseFeed::pump(platform::PumpEvent event, std::int64_t nowMs) {
    while (!changes_.empty() && nowMs - changes_.front().atMs >= kHoldMs) {
        mousedev::setButtons(changes_.front().buttons);
        changes_.pop_front();
    }
    if (event == platform::PumpEvent::DevicePoll && !changes_.empty()) {
        mousedev::setButtons(changes_.front().buttons);
        changes_.pop_front();
    }
}

void MouseFeed::reset() {
    changes_.clear();
    mousedev::setButtons(0);
}

}  // namespace term
