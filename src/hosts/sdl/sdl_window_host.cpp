#include "hosts/sdl/sdl_window_host.h"

#include <algorithm>
#include <chrono>

#include "hosts/common/blink_clock.h"
#include "hosts/common/text_renderer.h"
#include "hosts/sdl/quiet_stderr.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/stop_signals.h"
#include "hosts/sdl/window_icon.h"
#include "hosts/sdl/window_size.h"
#include "hosts/sdl/x11_errors.h"
#include "platform/console.h"
#include "platform/host_input.h"

namespace sdlhost {
namespace {

constexpr int DefaultRefreshHz = 60;

std::int64_t steadyUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends SDL's wait for events: called by the stop signals' thread.
void wakeTheWait() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

// SDL's video on a desktop's display. SDL falls back on drivers that show
// nothing (offscreen, dummy) when there is none; those count only when asked
// for by name (SDL_VIDEODRIVER), as tests do.
bool startVideo(std::string& error) {
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no window can be opened: ") + SDL_GetError();
            return false;
        }
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool showsNothing = driver == "offscreen" || driver == "dummy";
    if (showsNothing && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no window can be opened: there is no display";
        return false;
    }
    return true;
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options)
    : options_(options),
      startUs_(steadyUs()),
      speaker_(options.setSpeakerHz, options.startSpeaker) {
    if (!options_.graphicsFrame) options_.graphicsFrame = sdlhost::graphicsFrame;
}

WindowHost::~WindowHost() {
    close();
}

std::int64_t WindowHost::nowUs() const {
    return steadyUs() - startUs_;
}

bool WindowHost::open(std::string& error) {
    if (open_) return true;
    {
        SignalsBlockedForThreads blocked;
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A program that mostly waits in menus lets the desktop's screen saver
        // run; full screen stays when another window is chosen.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // The picture is ours, in the window's own buffer: SDL need not try
        // out an OpenGL driver for it (which would load one for good).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        tolerateMessagesToGoneWindows();
        if (!startVideo(error)) return false;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
        const Size size = initialWindowSize(usable.w, usable.h);
        window_ = SDL_CreateWindow("ZAMO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                                   size.h, SDL_WINDOW_RESIZABLE);
        if (!window_ || !SDL_GetWindowSurface(window_)) {
            error = std::string("no window can be opened: ") + SDL_GetError();
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        SDL_SetWindowMinimumSize(window_, MinimumWidth, MinimumHeight);
        setWindowIcon(window_);
        fitToDesktop();
        stats_.renderer = "window surface";
        SDL_ShowCursor(SDL_DISABLE);
        SDL_StartTextInput();
        // The game port is there whenever SDL's joysticks are, a stick or not.
        joystick_.start();
    }
    // A desktop always has its pointer: the mouse driver finds a mouse.
    hostinput::setMouseInstalled(true);
    catchStopSignals();
    stopWake_.start(wakeTheWait);
    readRefreshRate();
    open_ = true;
    openedGeneration_ = crt::generation();
    invalidatePicture();
    present(nowMs());
    return true;
}

void WindowHost::forsake() {
    if (!open_) return;
    open_ = false;
    stopWake_.stop();
    speaker_.stop();
}

void WindowHost::close() {
    if (!open_) return;
    open_ = false;
    stopWake_.stop();
    speaker_.stop();
    if (fullScreen_) SDL_SetWindowFullscreen(window_, 0);
    fullScreen_ = false;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    joystick_.stop();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    stats_.frames = gate_.frames();
}

// The first size counts the picture alone: once the desktop has framed the
// window (a moment after it is shown), it and its decorations are made to fit
// the usable area of its display (on a 1366×768 laptop the help line stayed
// below the screen). A desktop that draws no decorations is waited for at
// most BordersWaitMs.
void WindowHost::fitToDesktop() {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    Borders borders;
    for (int waitedMs = 0;; waitedMs += BordersPollMs) {
        if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom,
                                     &borders.right) != 0)
            return;  // the desktop does not tell (its decorations are its own)
        if (borders.top || borders.left || borders.bottom || borders.right) break;
        if (waitedMs >= BordersWaitMs) break;
        SDL_Delay(BordersPollMs);
        SDL_PumpEvents();  // the window manager's answer; events stay queued
    }
    Rect now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.w, &now.h);
    const Placement place = placeOnDesktop({usable.x, usable.y, usable.w, usable.h}, borders, now,
                                           {MinimumWidth, MinimumHeight});
    if (place.resized) SDL_SetWindowSize(window_, place.window.w, place.window.h);
    if (place.moved) SDL_SetWindowPosition(window_, place.window.x, place.window.y);
}

void WindowHost::readRefreshRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    int hz = DefaultRefreshHz;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    stats_.refreshHz = hz;
    gate_.setIntervalMs(1000 / hz);
}

// --- what to show ----------------------------------------------------------

Shown WindowHost::wanted(std::int64_t now) {
    Shown shown;
    shown.graphics = bios::graphicsMode();
    if (shown.graphics) {
        const std::optional<IndexedFrame> frame = options_.graphicsFrame();
        shown.content = frame ? frame->changes : 0;
        return shown;
    }
    shown.content = crt::generation();
    if (shown.content != scannedGeneration_) {
        scannedGeneration_ = shown.content;
        hasBlink_ = hosts::hasBlinkingCells(crt::screen());
        const int x = crt::screenCursorX(), y = crt::screenCursorY();
        cursorVisible_ = hosts::cursorRows(bios::cursorType()).visible && x >= 1 &&
                         x <= crt::Columns && y >= 1 && y <= crt::Rows;
    }
    const hosts::BlinkPhases phases = hosts::blinkPhasesAt(now);
    shown.textOn = !hasBlink_ || phases.textOn;
    shown.cursorOn = cursorVisible_ && phases.cursorOn;
    return shown;
}

void WindowHost::invalidatePicture() {
    gate_.invalidate();
    picture_.invalidate();
}

void WindowHost::present(std::int64_t now) {
    const std::int64_t startUs = nowUs();
    const Shown shown = wanted(now);
    int width = hosts::TextScreenWidth, height = hosts::TextScreenHeight;
    const std::vector<std::uint32_t>* pixels = &source_;
    if (shown.graphics) {
        const std::optional<IndexedFrame> frame = options_.graphicsFrame();
        if (frame && frame->width > 0 && frame->height > 0 && frame->pixels) {
            width = frame->width;
            height = frame->height;
            pixels = &graphics_.paint(*frame);
        } else {
            width = 640;
            height = 480;
            source_.assign(static_cast<std::size_t>(width) * height, 0);
        }
    } else {
        pixels =
            &text_.paint(crt::screen(), shown.textOn, shown.cursorOn ? crt::screenCursorX() : 0,
                         crt::screenCursorY(), bios::cursorType());
    }

    picture_.show(window_, *pixels, width, height);
    const double frameMs = static_cast<double>(nowUs() - startUs) / 1000.0;
    frameMsSum_ += frameMs;
    stats_.frameMeanMs = frameMsSum_ / static_cast<double>(gate_.frames() + 1);
    stats_.frameMaxMs = std::max(stats_.frameMaxMs, frameMs);
    gate_.presented(shown, now);
    stats_.frames = gate_.frames();
    if (stats_.firstProgramFrameUnixUs == 0 &&
        (shown.graphics || shown.content != openedGeneration_)) {
        stats_.firstProgramFrameUnixUs = std::chrono::duration_cast<std::chrono::microseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count();
    }
    if (stats_.firstProgramFrameUnixUs != 0) speaker_.startOnce();

    if (keyTiming_ &&
        (shown.content != keyShown_.content || shown.graphics != keyShown_.graphics)) {
        keyTiming_ = false;
        const double ms = static_cast<double>(nowUs() - keyAtUs_) / 1000.0;
        ++stats_.keysTimed;
        keyLatencySumMs_ += ms;
        stats_.keyToFrameMeanMs = keyLatencySumMs_ / static_cast<double>(stats_.keysTimed);
        stats_.keyToFrameMaxMs = std::max(stats_.keyToFrameMaxMs, ms);
        if (stats_.keyToFrameMs.size() < KeptLatencies) stats_.keyToFrameMs.push_back(ms);
    }
}

// --- the platform's calls ----------------------------------------------------

void WindowHost::checkStop() {
    if (const int sig = stopSignal()) throw platform::StopProgram{128 + sig};
}

void WindowHost::syncSpeaker() {
    speaker_.follow(hostinput::speakerHz());
}

void WindowHost::pump(platform::PumpEvent) {
    if (!open_) return;
    checkStop();
    std::int64_t now = nowMs();
    if (now - lastReadMs_ >= ReadEveryMs) {
        readEvents();
        now = nowMs();
    }
    syncSpeaker();
    if (gate_.due(wanted(now), now)) present(now);
}

void WindowHost::waitForInput(int maxMs) {
    if (!open_) return;
    const std::int64_t deadline = nowMs() + std::max(maxMs, 0);
    for (;;) {
        checkStop();
        syncSpeaker();
        const std::int64_t now = nowMs();
        const Shown shown = wanted(now);
        std::int64_t wakeAt = deadline;
        // The last frame goes out before sleeping (as soon as the refresh allows).
        if (gate_.pending(shown)) {
            if (now >= gate_.nextAllowedMs()) {
                present(now);
            } else {
                wakeAt = std::min(wakeAt, gate_.nextAllowedMs());
            }
        }
        if (!shown.graphics && (hasBlink_ || cursorVisible_))
            wakeAt = std::min(wakeAt, hosts::nextBlinkChangeMs(now, cursorVisible_));
        if (now >= deadline) return;
        // A stop signal ends the wait with an event of its own (stop_signal_wake.h).
        const int timeoutMs = static_cast<int>(std::clamp<std::int64_t>(wakeAt - now, 0, maxMs));
        if (SDL_WaitEventTimeout(nullptr, timeoutMs) == 1) {
            if (readEvents()) return;
        } else {
            lastReadMs_ = nowMs();  // SDL has just looked: nothing came
        }
    }
}

// --- input -------------------------------------------------------------------

// One pump of SDL's sources, then every event it queued.
bool WindowHost::readEvents() {
    lastReadMs_ = nowMs();
    SDL_PumpEvents();
    bool input = false;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (handle(event)) input = true;
    }
    return input;
}

bool WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            throw platform::StopProgram{0};
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    throw platform::StopProgram{0};
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    buttonsHeld_ = 0;
                    hostinput::reportMouseButtons(0);
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    readRefreshRate();
                    invalidatePicture();
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    invalidatePicture();  // the picture is drawn anew
                    break;
                default:
                    break;
            }
            return false;
        case SDL_KEYDOWN:
            return handleKey(event.key);
        case SDL_TEXTINPUT:
            return handleText(event.text);
        case SDL_MOUSEMOTION: {
            const Mickeys m = mickeys_.move(event.motion.xrel, event.motion.yrel,
                                            picture_.picture().w, picture_.picture().h);
            if (m.dx == 0 && m.dy == 0) return false;
            hostinput::moveMouse(m.dx, m.dy);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int bit = driverButtonBit(event.button.button);
            if (bit == 0) return false;
            buttonsHeld_ =
                event.type == SDL_MOUSEBUTTONDOWN ? buttonsHeld_ | bit : buttonsHeld_ & ~bit;
            hostinput::reportMouseButtons(buttonsHeld_);
            return true;
        }
        default:
            return joystick_.handle(event);
    }
}

bool WindowHost::handleKey(const SDL_KeyboardEvent& key) {
    const KeyAction action = keyAction(key.keysym.sym, key.keysym.scancode, key.keysym.mod);
    switch (action.kind) {
        case KeyAction::Kind::PcKey: {
            const pckeys::Delivery given = hostinput::pressPcKey(action.key, action.modifiers);
            if (given.kind == pckeys::Delivery::Kind::Character) {
                // The layout's character follows as text; a keypad key may
                // come without it, and types the PC's own.
                if (!textMayNotFollow(action.key) || textFollows()) return false;
                hostinput::typeCharacter(given.code);
                noteKey(key.timestamp);
                return true;
            }
            dropFollowingText();
            if (given.kind == pckeys::Delivery::Kind::Nothing) return false;
            noteKey(key.timestamp);
            return true;
        }
        case KeyAction::Kind::ToggleFullScreen:
            dropFollowingText();
            if (!key.repeat) toggleFullScreen();
            return false;
        case KeyAction::Kind::Text:
            return false;
        case KeyAction::Kind::None:
            dropFollowingText();
            return false;
    }
    return false;
}

bool WindowHost::handleText(const SDL_TextInputEvent& text) {
    if (hostinput::typeText(text.text) == 0) return false;
    noteKey(text.timestamp);
    return true;
}

// A key whose codes the PC's table gave (a control key, an extended key,
// Alt+letter), or no key at all, types nothing besides: the text SDL may make
// of it right after is not the program's.
void WindowHost::dropFollowingText() {
    if (!textFollows()) return;
    SDL_Event next;
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
}

// SDL puts a key's text right after the key.
bool WindowHost::textFollows() const {
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           next.type == SDL_TEXTINPUT;
}

// Starts timing a key whose screen is shown up to date, from when SDL took it.
void WindowHost::noteKey(std::uint32_t eventTicks) {
    if (keyTiming_) return;
    const std::int64_t now = nowMs();
    const Shown shown = wanted(now);
    if (gate_.pending(shown)) return;
    const std::uint32_t ageMs = SDL_GetTicks() - eventTicks;
    keyTiming_ = true;
    keyAtUs_ = nowUs() - static_cast<std::int64_t>(ageMs < 1000 ? ageMs : 0) * 1000;
    keyShown_ = shown;
}

void WindowHost::toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    if (SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        fullScreen_ = !fullScreen_;
    invalidatePicture();
}

}  // namespace sdlhost
