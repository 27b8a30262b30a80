// ZAMO in a browser tab: the PC's screen drawn into the page's canvas, its
// keyboard, mouse, game port and speaker fed from the page. One thread: the
// program runs until it polls or waits, and the host then gives the browser
// its turn (browser.h), so the program's loops stay as they are.
//
//   open()     the devices the page has: a mouse, a game adapter (a stick
//              for each gamepad), the speaker
//   attach     platform::attachHost(&host)
//   … the program runs; the platform calls pump() and waitForInput() …
//   close(code)  the last frame, the speaker off, the page told
//
// Frames: at most one every FrameMs, and the last one always before the host
// sleeps; only when the screen changed, and of it only what changed (the
// graphics screen's changed rows, the cursor's cell of the text screen).
// Blinking cells and the cursor blink at the VGA's rates. The browser gets
// its turn at least every YieldEveryMs while the program is busy. Keys are
// held as type-ahead and reach the program's keyboard buffer as it reads; so
// does a paste (at most MaxPasteKeys keys), dropped when a key is typed
// meanwhile. A tap on a menu entry, once the program has reset its mouse
// driver, moves the mouse to that entry and clicks; a tap where no menu
// shows and no cursor waits is a blank typed. What the screen shows is told
// to the page's screen reader (narrator.h) once it settles, and the page's
// on-screen keys follow it (the editor's own keys while it shows).
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/web/frame.h"
#include "hosts/web/key_map.h"
#include "hosts/web/narrator.h"
#include "platform/host.h"

namespace web {

class WebHost final : public platform::Host {
  public:
    static constexpr int FrameMs = 16;
    static constexpr int YieldEveryMs = 10;
    static constexpr int SticksEveryMs = 8;
    static constexpr std::size_t MaxPasteKeys = 64 * 1024;

    void open();
    void close(int exitCode);

    void pump(platform::PumpEvent event) override;
    void waitForInput(int maxMs) override;
    bool canShowGraphics() const override { return true; }

  private:
    std::int64_t nowMs() const;
    bool frameDue(std::int64_t now) const;
    int hostDueInMs(std::int64_t now) const;
    void present(std::int64_t now);
    void presentText(std::int64_t now);
    void presentGraphics();
    void takeInput();
    void typeKey(const KeyPress& press);
    void dropPaste();
    void paste(char32_t codePoint);
    void tap(int column, int row);
    void narrate(std::int64_t now, bool programWaits);
    void syncKeySet();
    void syncSpeaker();
    void syncMouse();
    void readSticks(std::int64_t now);
    void giveBrowserItsTurn(int timerMs, bool wakeOnInput);

    platform::PumpEvent lastEvent_ = platform::PumpEvent::KeyboardPoll;

    std::uint64_t presentedGeneration_ = 0;
    bool presentedGraphics_ = false;
    bool presentedBlink_ = true;
    bool presentedCursor_ = true;
    bool hasBlink_ = false;
    bool hasCursor_ = false;
    bool needFrame_ = true;
    std::int64_t lastFrameMs_ = -FrameMs;
    std::int64_t lastYieldMs_ = 0;
    std::int64_t lastSticksMs_ = -SticksEveryMs;
    TextPicture text_;
    GraphicsPicture graphics_;
    bool blackShown_ = false;  // graphics mode without a picture: black on the canvas

    bool pointerReported_ = false;
    int speakerHz_ = 0;
    std::size_t pasteKeysHeld_ = 0;
    Narrator narrator_;
    std::uint64_t keySetGeneration_ = 0;
    int keySet_ = 0;
};

}  // namespace web
