#include "platform/mouse.h"

#include <algorithm>
#include <cstdint>
#include <deque>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/power_on.h"

namespace {

constexpr int CountMin = INT16_MIN, CountMax = INT16_MAX;

struct Driver {
    bool installed = false;
    int deviceButtons = 0;
    bool wasReset = false;
    int buttons = 0;
    int motionX = 0, motionY = 0;  // mickeys since the last motion reading
    // The pointer, in mickeys from the virtual screen's top-left corner, so
    // that no motion is lost to rounding whatever the ratio.
    int pointerMickeysX = 0, pointerMickeysY = 0;
    int ratioX = 8, ratioY = 16;  // mickeys per 8 pixels
    // Button changes reported and not read yet, oldest first.
    struct Change {
        int buttons;
        std::int64_t atMs;
    };
    std::deque<Change> changes;
};
Driver drv;

int pixelsOf(int mickeys, int ratio) {
    return static_cast<int>(static_cast<long long>(mickeys) * 8 / ratio);
}
int mickeysOf(int pixels, int ratio) {
    return static_cast<int>(static_cast<long long>(pixels) * ratio / 8);
}

// Keeps the pointer on the virtual screen.
void clampPointer() {
    drv.pointerMickeysX =
        std::clamp(drv.pointerMickeysX, 0, mickeysOf(mousedriver::VirtualWidth - 1, drv.ratioX));
    drv.pointerMickeysY =
        std::clamp(drv.pointerMickeysY, 0, mickeysOf(mousedriver::VirtualHeight - 1, drv.ratioY));
}

// Changes older than ClickKeptMs that a later one follows are past.
void forgetPastChanges(std::int64_t nowMs) {
    while (drv.changes.size() > 1 && nowMs - drv.changes.front().atMs >= mousedriver::ClickKeptMs)
        drv.changes.pop_front();
}

// A reading of the buttons takes the next change.
void takeChange() {
    forgetPastChanges(pctime::nowMs());
    if (drv.changes.empty()) return;
    drv.buttons = drv.changes.front().buttons;
    drv.changes.pop_front();
}

// A flood of changes within ClickKeptMs keeps its last ones.
constexpr std::size_t MaxChanges = 64;

}  // namespace

namespace mousedriver {

ResetAnswer reset() {
    platform::pump(platform::PumpEvent::DevicePoll);
    if (!drv.installed) return {};
    if (!drv.changes.empty()) drv.buttons = drv.changes.back().buttons;
    drv.changes.clear();
    drv.wasReset = true;
    drv.motionX = drv.motionY = 0;
    drv.ratioX = 8;
    drv.ratioY = 16;
    setPosition(VirtualWidth / 2, VirtualHeight / 2);
    return {true, drv.deviceButtons};
}

Status status() {
    platform::pump(platform::PumpEvent::DevicePoll, drv.buttons == 0 && drv.changes.empty());
    if (!drv.installed) return {};
    takeChange();
    return {drv.buttons, pixelsOf(drv.pointerMickeysX, drv.ratioX),
            pixelsOf(drv.pointerMickeysY, drv.ratioY)};
}

void setPosition(int x, int y) {
    platform::pump(platform::PumpEvent::DevicePoll);
    if (!drv.installed) return;
    drv.pointerMickeysX = mickeysOf(std::clamp(x, 0, VirtualWidth - 1), drv.ratioX);
    drv.pointerMickeysY = mickeysOf(std::clamp(y, 0, VirtualHeight - 1), drv.ratioY);
}

Motion motion() {
    platform::pump(platform::PumpEvent::DevicePoll, drv.motionX == 0 && drv.motionY == 0);
    const Motion m{drv.motionX, drv.motionY};
    drv.motionX = drv.motionY = 0;
    return drv.installed ? m : Motion{};
}

void setRatio(int horizontalMickeys, int verticalMickeys) {
    platform::pump(platform::PumpEvent::DevicePoll);
    if (!drv.installed) return;
    const int x = pixelsOf(drv.pointerMickeysX, drv.ratioX);
    const int y = pixelsOf(drv.pointerMickeysY, drv.ratioY);
    drv.ratioX = std::clamp(horizontalMickeys, 1, CountMax);
    drv.ratioY = std::clamp(verticalMickeys, 1, CountMax);
    drv.pointerMickeysX = mickeysOf(x, drv.ratioX);
    drv.pointerMickeysY = mickeysOf(y, drv.ratioY);
}

}  // namespace mousedriver

namespace hostinput {

void setMouseInstalled(bool installed, int buttons) {
    drv = Driver{};
    drv.installed = installed;
    drv.deviceButtons = installed ? buttons : 0;
}

void moveMouse(int dxMickeys, int dyMickeys) {
    if (!drv.installed) return;
    if (dxMickeys != 0 || dyMickeys != 0) platform::noteInput();
    // The counters are 16-bit: they stop at their ends rather than wrap.
    drv.motionX =
        std::clamp(drv.motionX + std::clamp(dxMickeys, CountMin, CountMax), CountMin, CountMax);
    drv.motionY =
        std::clamp(drv.motionY + std::clamp(dyMickeys, CountMin, CountMax), CountMin, CountMax);
    drv.pointerMickeysX += std::clamp(dxMickeys, CountMin, CountMax);
    drv.pointerMickeysY += std::clamp(dyMickeys, CountMin, CountMax);
    clampPointer();
}

void reportMouseButtons(int held) {
    held &= 7;
    if (!drv.installed) return;
    if (held == (drv.changes.empty() ? drv.buttons : drv.changes.back().buttons)) return;
    platform::noteInput();
    const std::int64_t nowMs = pctime::nowMs();
    drv.changes.push_back({held, nowMs});
    forgetPastChanges(nowMs);
    if (drv.changes.size() > MaxChanges) drv.changes.pop_front();
}

void setMouseButtons(int buttons) {
    if (!drv.installed) return;
    drv.changes.clear();
    if (drv.buttons == (buttons & 7)) return;
    platform::noteInput();
    drv.buttons = buttons & 7;
}

bool mouseDriverReset() {
    return drv.wasReset;
}

}  // namespace hostinput

namespace platform {
void mousePowerOn() {
    drv = Driver{};
}
}  // namespace platform
