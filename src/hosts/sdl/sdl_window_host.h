// ZAMO in an SDL window: the PC's screen as its monitor showed it, its
// keyboard, mouse and game port fed from SDL's events, the speaker through
// SDL audio.
//
//   open(error)   the window (titled "ZAMO", with ZAMO's icon, resizable,
//                 1280×960 when the desktop holds it with its decorations,
//                 window_size.h; no pointer over it), the mouse driver's
//                 device, the game port; false with a one-line reason when no
//                 window can be had (no display)
//   attach        platform::attachHost(&host)
//   … the program runs; the platform calls pump() and waitForInput() …
//   close()       full screen left, the window closed: the desktop as before
//
// Frames: only when what the window would show changed, at most one per
// display refresh (frame_gate.h); the picture is 4:3 (picture.h), drawn by
// us into the window's own buffer, only the rows that changed
// (window_picture.h). Input is
// taken from SDL at most every ReadEveryMs while the program polls, and at
// once while it waits. Alt+Enter switches full screen and never reaches the
// program. A close request (the window's button, the desktop's shortcut)
// ends the program at once with exit code 0 (StopProgram); SIGTERM, SIGINT
// and SIGHUP end it the same way (stop_signals.h), at once too. While the
// program waits for input the window sleeps until an event, a signal or a
// change it must show (a blink, a frame held back for the display's refresh).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/speaker_sound.h"
#include "hosts/common/text_renderer.h"
#include "hosts/sdl/frame_gate.h"
#include "hosts/sdl/graphics_source.h"
#include "hosts/sdl/mouse_input.h"
#include "hosts/sdl/picture.h"
#include "hosts/sdl/sdl_joystick.h"
#include "hosts/sdl/stop_signal_wake.h"
#include "hosts/sdl/window_picture.h"
#include "platform/host.h"

namespace sdlhost {

struct WindowOptions {
    // Where the speaker's frequency goes (0 for silence); none: no sound.
    void (*setSpeakerHz)(int hz) = nullptr;
    // Opens the sound device, once, just after the program's first frame is
    // out: opening it may take longer than the whole start of the program.
    // False: no sound after all.
    bool (*startSpeaker)() = nullptr;
    // The graphics mode's screen (graphics_source.h by default).
    std::optional<IndexedFrame> (*graphicsFrame)() = sdlhost::graphicsFrame;
};

// Measured while the window is open.
struct WindowStats {
    std::uint64_t frames = 0;
    // From a key's event to the first frame presented that shows a changed
    // screen, for keys pressed while the shown screen was up to date.
    std::uint64_t keysTimed = 0;
    double keyToFrameMeanMs = 0;
    double keyToFrameMaxMs = 0;
    std::vector<double> keyToFrameMs;  // each of the first KeptLatencies keys, in order
    // What a frame takes: drawing the mode's pixels, the picture, sending it.
    double frameMeanMs = 0;
    double frameMaxMs = 0;
    std::string renderer;
    int refreshHz = 0;
    // When the first frame of the program's own screen (not the blank one
    // the window opens with) was presented, in µs of the system's wall clock,
    // so that a measurement from outside can tell the start-up time; 0: none yet.
    std::int64_t firstProgramFrameUnixUs = 0;
};

class WindowHost final : public platform::Host {
  public:
    static constexpr int ReadEveryMs = 2;
    static constexpr std::size_t KeptLatencies = 10'000;
    static constexpr int MinimumWidth = 320, MinimumHeight = 240;
    // How long the window manager may take to tell its decorations' size.
    static constexpr int BordersWaitMs = 200, BordersPollMs = 2;

    explicit WindowHost(const WindowOptions& options);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    bool open(std::string& error);
    void close();
    // The process ends in the middle of the run (Xlib ends it when the display
    // is gone): nothing more is asked of the display, the window goes with the
    // process; close() and the destructor then do nothing.
    void forsake();

    void pump(platform::PumpEvent event) override;
    void waitForInput(int maxMs) override;
    bool canShowGraphics() const override { return true; }

    const WindowStats& stats() const { return stats_; }
    SDL_Window* window() const { return window_; }

  private:
    std::int64_t nowUs() const;
    std::int64_t nowMs() const { return nowUs() / 1000; }
    Shown wanted(std::int64_t nowMs);
    void present(std::int64_t nowMs);
    void invalidatePicture();
    bool readEvents();
    bool handle(const SDL_Event& event);
    bool handleKey(const SDL_KeyboardEvent& key);
    bool handleText(const SDL_TextInputEvent& text);
    void dropFollowingText();
    bool textFollows() const;
    void noteKey(std::uint32_t eventTicks);
    void toggleFullScreen();
    void fitToDesktop();
    void readRefreshRate();
    void syncSpeaker();
    void checkStop();

    WindowOptions options_;
    bool open_ = false;
    std::int64_t startUs_ = 0;
    SDL_Window* window_ = nullptr;
    bool fullScreen_ = false;
    WindowPicture picture_;

    FrameGate gate_{16};
    std::int64_t lastReadMs_ = 0;
    IndexedFramePainter graphics_;       // a graphics mode's pixels
    std::vector<std::uint32_t> source_;  // black, while the mode's screen is not there
    hosts::TextPainter text_;            // the text screen's
    // The text screen's blinking cells and cursor, as of one generation.
    std::uint64_t scannedGeneration_ = ~std::uint64_t{0};
    bool hasBlink_ = false;
    bool cursorVisible_ = false;

    MickeyCounter mickeys_;
    int buttonsHeld_ = 0;  // as the desktop reports them
    JoystickPort joystick_;
    StopSignalWake stopWake_;
    hosts::SpeakerSound speaker_;

    // A key waiting for its frame: when it came, and the screen then.
    bool keyTiming_ = false;
    std::int64_t keyAtUs_ = 0;
    Shown keyShown_;
    double keyLatencySumMs_ = 0;
    double frameMsSum_ = 0;
    std::uint64_t openedGeneration_ = 0;  // the text screen as the window opened
    WindowStats stats_;
};

}  // namespace sdlhost
