#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>

#include "hosts/common/text_renderer.h"
#include "hosts/web/browser.h"
#include "hosts/web/graphics_frame.h"
#include "hosts/web/pacing.h"
#include "hosts/web/screen_reading.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/host_input.h"
#include "platform/keyboard.h"

namespace web {
namespace {

bool anyBlinkingCell(const crt::Screen& screen) {
    for (const auto& row : screen) {
        for (const crt::Cell& cell : row) {
            if (cell.attr & 0x80) return true;
        }
    }
    return false;
}

int msToNextHalfPeriod(std::int64_t now, int halfPeriodMs) {
    return static_cast<int>((now / halfPeriodMs + 1) * halfPeriodMs - now);
}

}  // namespace

std::int64_t WebHost::nowMs() const {
    return static_cast<std::int64_t>(emscripten_get_now());
}

void WebHost::open() {
    hostinput::setMouseInstalled(true);
    hostinput::setGameAdapter(true);
    needFrame_ = true;
    present(nowMs());
}

void WebHost::close(int exitCode) {
    present(nowMs());
    if (speakerHz_ != 0) browser::setSpeakerHz(0);
    speakerHz_ = 0;
    browser::wantPointerLock(false);
    browser::programEnded(exitCode);
}

bool WebHost::frameDue(std::int64_t now) const {
    if (needFrame_ || crt::generation() != presentedGeneration_) return true;
    if (bios::graphicsMode() != presentedGraphics_) return true;
    if (presentedGraphics_) return true;  // the library's picture is compared when presented
    const bool blink = (now / kBlinkHalfPeriodMs) % 2 == 0;
    const bool cursor = (now / kCursorHalfPeriodMs) % 2 == 0;
    return (hasBlink_ && blink != presentedBlink_) || (hasCursor_ && cursor != presentedCursor_);
}

// When the host has something to do while the program sleeps: the next blink
// of a cell or of the cursor, a frame held back by the frame rate, a mouse
// button change held back.
int WebHost::hostDueInMs(std::int64_t now) const {
    int due = -1;
    const auto sooner = [&due](int ms) { due = due < 0 ? ms : std::min(due, ms); };
    if (hasBlink_) sooner(msToNextHalfPeriod(now, kBlinkHalfPeriodMs));
    if (hasCursor_) sooner(msToNextHalfPeriod(now, kCursorHalfPeriodMs));
    if (presentedGraphics_) sooner(kFrameMs);
    if (frameDue(now))
        sooner(static_cast<int>(std::max<std::int64_t>(lastFrameMs_ + kFrameMs - now, 0)));
    if (const int pointer = pointer_.dueInMs(now); pointer >= 0) sooner(pointer);
    return due;
}

void WebHost::present(std::int64_t now) {
    if (bios::graphicsMode()) {
        presentGraphics();
    } else {
        presentText(now);
    }
    presentedGeneration_ = crt::generation();
    needFrame_ = false;
    lastFrameMs_ = now;
}

void WebHost::presentText(std::int64_t now) {
    const bool blink = (now / kBlinkHalfPeriodMs) % 2 == 0;
    const bool cursor = (now / kCursorHalfPeriodMs) % 2 == 0;
    const std::uint16_t shape = bios::cursorType();
    hasCursor_ = hosts::cursorRows(shape).visible;
    const bool screenChanged = needFrame_ || presentedGraphics_ ||
                               crt::generation() != presentedGeneration_ ||
                               (hasBlink_ && blink != presentedBlink_);
    // In the cursor's off phase no cell has it.
    const TextPicture::Band band =
        text_.update(crt::screen(), blink, screenChanged, cursor ? crt::screenCursorX() : 0,
                     cursor ? crt::screenCursorY() : 0, shape);
    if (!band.empty()) {
        browser::drawFrame(text_.rgba().data(), hosts::kTextScreenWidth, hosts::kTextScreenHeight,
                           band.top, band.bottom);
    }
    if (screenChanged) hasBlink_ = anyBlinkingCell(crt::screen());
    presentedBlink_ = blink;
    presentedCursor_ = cursor;
    presentedGraphics_ = false;
}

void WebHost::presentGraphics() {
    const bool wasText = !presentedGraphics_;
    presentedGraphics_ = true;
    hasBlink_ = hasCursor_ = false;
    const std::optional<IndexedFrame> frame = currentGraphicsFrame();
    if (!frame || !indexedToRgba(*frame, rgba_)) {
        if (!wasText && !needFrame_) return;
        rgba_.assign(640 * 480 * 4, 0);
        for (std::size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 0xFF;
        browser::drawFrame(rgba_.data(), 640, 480, 0, 480);
        shownGraphics_.clear();
        return;
    }
    if (!wasText && !needFrame_ && rgba_ == shownGraphics_) return;
    browser::drawFrame(rgba_.data(), frame->width, frame->height, 0, frame->height);
    shownGraphics_ = rgba_;
}

void WebHost::pump(platform::PumpEvent event) {
    lastEvent_ = event;
    const std::int64_t now = nowMs();
    takeInput(now);
    pointer_.pump(event, now);
    releaseTap(now);
    syncMouse();
    syncSpeaker();
    if (event == platform::PumpEvent::DevicePoll) readSticks(now);
    if (frameDue(now) && now - lastFrameMs_ >= kFrameMs) present(now);
    narrate(now, false);
    if (now - lastYieldMs_ >= kYieldEveryMs) giveBrowserItsTurn(0, false);
}

void WebHost::waitForInput(int maxMs) {
    syncSpeaker();
    const std::int64_t now = nowMs();
    // The last frame goes out before sleeping.
    if (frameDue(now)) present(now);
    WaitRequest request;
    request.maxMs = maxMs;
    request.delay = lastEvent_ == platform::PumpEvent::Delay;
    request.hostDueInMs = hostDueInMs(now);
    // Waiting for input, not a delay of its own: the program's screen is settled.
    narrate(now, !request.delay);
    const SleepPlan plan = planSleep(request);
    giveBrowserItsTurn(plan.timerMs, plan.wakeOnInput);
}

void WebHost::giveBrowserItsTurn(int timerMs, bool wakeOnInput) {
    browser::sleep(timerMs, wakeOnInput);
    lastYieldMs_ = nowMs();
}

void WebHost::takeInput(std::int64_t now) {
    int events[64 * browser::kIntsPerEvent];
    for (;;) {
        const int count = browser::takeInput(events, static_cast<int>(std::size(events)));
        for (int i = 0; i < count; ++i) {
            const int* e = events + i * browser::kIntsPerEvent;
            switch (static_cast<browser::InputKind>(e[0])) {
                case browser::InputKind::Key:
                    // A key typed drops what is left of a paste.
                    hostinput::dropTypeAhead(pasteKeysHeld_);
                    pasteKeysHeld_ = 0;
                    if (e[1] & 0x100) {
                        hostinput::typeAheadExtended(static_cast<std::uint8_t>(e[1]));
                    } else {
                        hostinput::typeAhead(static_cast<std::uint8_t>(e[1]));
                    }
                    break;
                case browser::InputKind::Motion:
                    if (pointerReported_) pointer_.move(e[1], e[2]);
                    break;
                case browser::InputKind::Buttons:
                    if (pointerReported_) pointer_.buttons(e[1], now);
                    break;
                case browser::InputKind::Paste:
                    paste(static_cast<char32_t>(e[1]));
                    break;
                case browser::InputKind::Tap:
                    tap(e[1], e[2], now);
                    break;
            }
        }
        if (count * browser::kIntsPerEvent < static_cast<int>(std::size(events))) break;
    }
}

// Pasted text is typed ahead, a line break as Enter; characters without a
// code page 437 code are left out.
void WebHost::paste(char32_t codePoint) {
    if (codePoint == U'\r') return;
    if (hostinput::typeAheadKeys() >= kMaxPasteKeys) return;
    const int code = codePoint == U'\n' ? key::Enter : cp437::fromUnicode(codePoint);
    if (code <= 0) return;
    hostinput::typeAhead(static_cast<std::uint8_t>(code));
    ++pasteKeysHeld_;
}

// Through the program's own mouse driver, as a mouse would: 8 mickeys down
// for each entry (the driver counts 8 to a text row), then a click.
void WebHost::tap(int column, int row, std::int64_t now) {
    if (!pointerReported_ || bios::graphicsMode()) return;
    const std::optional<int> entries = entriesToTapped(crt::screen(), column, row);
    if (!entries) return;
    if (*entries != 0) pointer_.move(0, *entries * 8);
    pointer_.buttons(1, now);
    tapReleaseDueMs_ = now + kTapHoldMs;
    tapPressReads_ = -1;
}

// The tap's button goes up once the program has read it down: the press may
// reach the driver at a reading of the motion, after the buttons were read.
void WebHost::releaseTap(std::int64_t now) {
    if (tapReleaseDueMs_ < 0 || pointer_.dueInMs(now) >= 0) return;
    const long reads = hostinput::mouseStatusReads();
    if (tapPressReads_ < 0) {
        tapPressReads_ = reads;  // down from now on
    } else if (reads > tapPressReads_ || now >= tapReleaseDueMs_) {
        pointer_.buttons(0, now);
        tapReleaseDueMs_ = -1;
    }
}

void WebHost::narrate(std::int64_t now, bool programWaits) {
    const std::string text = narrator_.update(shownScreen(), programWaits, now);
    if (!text.empty()) browser::speak(text);
}

void WebHost::syncSpeaker() {
    const int hz = hostinput::speakerHz();
    if (hz == speakerHz_) return;
    speakerHz_ = hz;
    browser::setSpeakerHz(hz);
}

// The pointer reaches the driver once the program has reset it; the page
// then locks the pointer to the canvas on the next click.
void WebHost::syncMouse() {
    const bool want = hostinput::mouseDriverReset();
    if (want == pointerReported_) return;
    pointerReported_ = want;
    pointer_.reset();
    browser::wantPointerLock(want);
}

void WebHost::readSticks(std::int64_t now) {
    if (now - lastSticksMs_ < kSticksEveryMs) return;
    lastSticksMs_ = now;
    browser::Sticks sticks;
    browser::readSticks(sticks);
    int buttons = 0;
    for (int i = 0; i < 2; ++i) {
        hostinput::connectStick(i + 1, sticks.connected[i] != 0);
        if (!sticks.connected[i]) continue;
        hostinput::setStickPosition(i + 1, sticks.x[i], sticks.y[i]);
        buttons |= (sticks.buttons[i] & 3) << (i * 2);
    }
    hostinput::setStickButtons(buttons);
}

}  // namespace web
