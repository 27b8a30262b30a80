#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>

#include "hosts/common/blink_clock.h"
#include "hosts/common/text_renderer.h"
#include "hosts/web/browser.h"
#include "hosts/web/graphics_frame.h"
#include "hosts/web/key_map.h"
#include "hosts/web/pacing.h"
#include "hosts/web/screen_reading.h"
#include "platform/console.h"
#include "platform/host_input.h"

namespace web {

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
    if (presentedGraphics_) return false;  // every drawing bumps the generation
    const hosts::BlinkPhases phases = hosts::blinkPhasesAt(now);
    return (hasBlink_ && phases.textOn != presentedBlink_) ||
           (hasCursor_ && phases.cursorOn != presentedCursor_);
}

// When the host has something to do while the program sleeps: the next blink
// of a cell or of the cursor, a frame held back by the frame rate.
int WebHost::hostDueInMs(std::int64_t now) const {
    int due = -1;
    const auto sooner = [&due](int ms) { due = due < 0 ? ms : std::min(due, ms); };
    if (hasBlink_ || hasCursor_)
        sooner(static_cast<int>(hosts::nextBlinkChangeMs(now, hasCursor_) - now));
    if (frameDue(now))
        sooner(static_cast<int>(std::max<std::int64_t>(lastFrameMs_ + FrameMs - now, 0)));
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
    const hosts::BlinkPhases phases = hosts::blinkPhasesAt(now);
    const bool blink = phases.textOn;
    const bool cursor = phases.cursorOn;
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
        browser::drawFrame(text_.rgba().data(), hosts::TextScreenWidth, hosts::TextScreenHeight,
                           band.top, band.bottom);
    }
    if (screenChanged) hasBlink_ = hosts::hasBlinkingCells(crt::screen());
    presentedBlink_ = blink;
    presentedCursor_ = cursor;
    presentedGraphics_ = false;
}

// Only the rows the program's drawing changed go to the canvas; all of it
// after the text screen or when the page wants a whole frame.
void WebHost::presentGraphics() {
    const bool whole = !presentedGraphics_ || needFrame_;
    presentedGraphics_ = true;
    hasBlink_ = hasCursor_ = false;
    const std::optional<IndexedFrame> frame = currentGraphicsFrame();
    if (!frame || !frame->indices) {
        graphics_.forget();
        if (blackShown_ && !whole) return;
        std::vector<std::uint8_t> black(640 * 480 * 4, 0);
        for (std::size_t i = 3; i < black.size(); i += 4) black[i] = 0xFF;
        browser::drawFrame(black.data(), 640, 480, 0, 480);
        blackShown_ = true;
        return;
    }
    if (whole || blackShown_) graphics_.forget();
    blackShown_ = false;
    for (const RowBand& band : graphics_.update(*frame)) {
        browser::drawFrame(graphics_.rgba().data(), frame->width, frame->height, band.top,
                           band.bottom);
    }
}

void WebHost::pump(platform::PumpEvent event) {
    lastEvent_ = event;
    const std::int64_t now = nowMs();
    takeInput();
    syncMouse();
    syncSpeaker();
    if (event == platform::PumpEvent::DevicePoll) readSticks(now);
    if (frameDue(now) && now - lastFrameMs_ >= FrameMs) present(now);
    narrate(now, false);
    syncKeySet();
    if (now - lastYieldMs_ >= YieldEveryMs) giveBrowserItsTurn(0, false);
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
    syncKeySet();
    const SleepPlan plan = planSleep(request);
    giveBrowserItsTurn(plan.timerMs, plan.wakeOnInput);
}

void WebHost::giveBrowserItsTurn(int timerMs, bool wakeOnInput) {
    browser::sleep(timerMs, wakeOnInput);
    lastYieldMs_ = nowMs();
}

void WebHost::takeInput() {
    int events[64 * browser::IntsPerEvent];
    for (;;) {
        const int count = browser::takeInput(events, static_cast<int>(std::size(events)));
        for (int i = 0; i < count; ++i) {
            const int* e = events + i * browser::IntsPerEvent;
            switch (static_cast<browser::InputKind>(e[0])) {
                case browser::InputKind::Key:
                    dropPaste();
                    typeKey(unpackKeyPress(e[1], static_cast<char32_t>(e[2])));
                    break;
                case browser::InputKind::Text:
                    dropPaste();
                    hostinput::typeCharacter(static_cast<char32_t>(e[1]),
                                             hostinput::Into::TypeAhead);
                    break;
                case browser::InputKind::Motion:
                    if (pointerReported_) hostinput::moveMouse(e[1], e[2]);
                    break;
                case browser::InputKind::Buttons:
                    if (pointerReported_) hostinput::reportMouseButtons(e[1]);
                    break;
                case browser::InputKind::Paste:
                    paste(static_cast<char32_t>(e[1]));
                    break;
                case browser::InputKind::Tap:
                    tap(e[1], e[2]);
                    break;
            }
        }
        if (count * browser::IntsPerEvent < static_cast<int>(std::size(events))) break;
    }
}

// A key typed, as type-ahead: its codes, or the character it types (a key
// with none of its own types a US keyboard's).
void WebHost::typeKey(const KeyPress& press) {
    using hostinput::Into;
    if (!press.pcKey) {
        hostinput::typeCharacter(press.character, Into::TypeAhead);
        return;
    }
    hostinput::typePcKey(press.key, press.modifiers, press.character, Into::TypeAhead);
}

// A key typed drops what is left of a paste.
void WebHost::dropPaste() {
    hostinput::dropTypeAhead(pasteKeysHeld_);
    pasteKeysHeld_ = 0;
}

// Pasted text is typed ahead, a line break as Enter; characters code page 437
// lacks as their plain forms, or left out.
void WebHost::paste(char32_t codePoint) {
    using hostinput::Into;
    if (codePoint == U'\r') return;
    if (hostinput::typeAheadKeys() >= MaxPasteKeys) return;
    if (codePoint == U'\n') {
        hostinput::pressPcKey(pckeys::Key::Enter, 0, Into::TypeAhead);
        ++pasteKeysHeld_;
        return;
    }
    pasteKeysHeld_ += hostinput::typeCharacter(codePoint, Into::TypeAhead);
}

// Through the program's own mouse driver, as a mouse would: 8 mickeys down
// for each entry (the driver counts 8 to a text row), then a click, which
// the driver shows to the program's readings of the buttons in turn.
// Where no menu shows and no cursor waits, a tap is a key (a blank), as a
// key passes the title screen.
void WebHost::tap(int column, int row) {
    if (bios::graphicsMode()) return;
    const bool cursorShown = hosts::cursorRows(bios::cursorType()).visible;
    if (tapIsAKey(crt::screen(), cursorShown)) {
        dropPaste();
        hostinput::pressPcKey(pckeys::Key::Space, 0, hostinput::Into::TypeAhead);
        return;
    }
    if (!pointerReported_) return;
    const std::optional<int> entries = entriesToTapped(crt::screen(), column, row);
    if (!entries) return;
    if (*entries != 0) hostinput::moveMouse(0, *entries * 8);
    hostinput::reportMouseButtons(1);
    hostinput::reportMouseButtons(0);
}

// The page's on-screen keys follow the screen.
void WebHost::syncKeySet() {
    if (crt::generation() == keySetGeneration_) return;
    keySetGeneration_ = crt::generation();
    const int keys =
        static_cast<int>(bios::graphicsMode() ? KeySet::Menus : keysFor(crt::screen()));
    if (keys == keySet_) return;
    keySet_ = keys;
    browser::showKeySet(keys);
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
    browser::wantPointerLock(want);
}

void WebHost::readSticks(std::int64_t now) {
    if (now - lastSticksMs_ < SticksEveryMs) return;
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
