// What one frame costs a host: the text screen and the VGA game screen,
// drawn whole (a new screen) and after a small change (the main menu's bar
// moved, a character of a question typed), into the SDL window's picture
// (1280×960, SDL's dummy video driver: no screen behind it) and into the
// terminal's bytes (text; sixel and kitty images for graphics mode).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "bench_support.h"
#include "game/answer.h"
#include "game/game.h"
#include "game/game_screen.h"
#include "hosts/common/text_renderer.h"
#include "hosts/sdl/graphics_source.h"
#include "hosts/sdl/indexed_frame.h"
#include "hosts/sdl/window_picture.h"
#include "hosts/terminal/image_renderer.h"
#include "hosts/terminal/renderer.h"
#include "platform/console.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_view.h"
#include "ui/colours.h"

namespace {

// Two text screens a key apart: the main menu, its bar on "Gioca", then on
// "Creazione".
struct MenuScreens {
    crt::Screen first, second;
};
const MenuScreens& menuScreens() {
    static const MenuScreens screens = [] {
        MenuScreens s;
        s.first = bench::mainMenuScreen(false);
        s.second = bench::mainMenuScreen(true);
        return s;
    }();
    return screens;
}

// A window of the dummy video driver, 1280×960 as the window opens.
class DummyWindow {
  public:
    DummyWindow() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window_ = SDL_CreateWindow("bench", 0, 0, 1280, 960, 0);
    }
    ~DummyWindow() {
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* get() const { return window_; }

  private:
    SDL_Window* window_ = nullptr;
};

const std::vector<std::uint32_t>& textPixels(hosts::TextPainter& painter,
                                             const crt::Screen& screen) {
    return painter.paint(screen, true, 0, 0, bios::CursorHidden);
}

// range(0): 1 a whole new picture each frame, 0 the menu's bar moved.
void WindowTextFrame(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    DummyWindow window;
    if (!window.get()) return state.SkipWithError("no window");
    sdlhost::WindowPicture picture;
    hosts::TextPainter painter;
    picture.show(window.get(), textPixels(painter, menuScreens().first), 640, 400);
    bool second = false;
    for (auto _ : state) {
        second = !second;
        if (whole) {
            picture.invalidate();
            painter = {};
        }
        picture.show(window.get(),
                     textPixels(painter, second ? menuScreens().second : menuScreens().first), 640,
                     400);
    }
    state.SetLabel(whole ? "whole screen" : "menu bar moved");
}
BENCHMARK(WindowTextFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void TerminalTextFrame(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    term::Renderer renderer(term::ColourMode::Basic16);
    term::Frame frame;
    frame.cells = menuScreens().first;
    renderer.render(frame);
    bool second = false;
    std::size_t bytes = 0;
    for (auto _ : state) {
        second = !second;
        if (whole) renderer.invalidate();
        frame.cells = second ? menuScreens().second : menuScreens().first;
        bytes += renderer.render(frame).size();
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
    state.SetLabel(whole ? "whole screen" : "menu bar moved");
}
BENCHMARK(TerminalTextFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The VGA game screen, and a character of the question typed on it in turn
// as "W" and "M" (the typing of a question, without its pause).
class GameScreen {
  public:
    GameScreen() {
        bench::freshPc();
        setDefaultColours();
        graphDriver = graph::Vga;
        graphMode = graph::VgaHi;
        soundOn = false;
        drawGameScreen();
        applyTextStyle(3);
    }
    ~GameScreen() { graph::closeGraph(); }
    // The character appears, and the next time is drawn over in black: each a change
    // of one character's cell, as typing shows.
    void typeNext() {
        shown_ = !shown_;
        const int x = toScreenX(4), y = toScreenY(14) - 5;
        graph::setColor(shown_ ? 3 : 0);
        graph::outTextXY(x, y, "W");
    }

  private:
    bool shown_ = false;
};

void WindowVgaFrame(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    GameScreen game;
    DummyWindow window;
    if (!window.get()) return state.SkipWithError("no window");
    sdlhost::WindowPicture picture;
    sdlhost::IndexedFramePainter painter;
    const auto show = [&] {
        const std::optional<sdlhost::IndexedFrame> frame = sdlhost::graphicsFrame();
        picture.show(window.get(), painter.paint(*frame), frame->width, frame->height);
    };
    show();
    for (auto _ : state) {
        state.PauseTiming();
        game.typeNext();
        if (whole) {
            picture.invalidate();
            painter = {};
        }
        state.ResumeTiming();
        show();
    }
    state.SetLabel(whole ? "whole screen" : "a typed character");
}
BENCHMARK(WindowVgaFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

struct Terminal {
    const char* name;
    term::ImageSupport support;
};
const Terminal Terminals[] = {
    {"sixel at the cursor, cell 10x19",
     {term::ImageProtocol::Sixel, term::SixelPlacement::AtCursor, {10, 19}}},
    {"sixel from the top-left (xterm), cell 8x17",
     {term::ImageProtocol::Sixel, term::SixelPlacement::FromTopLeft, {8, 17}}},
    {"kitty, cell 9x18", {term::ImageProtocol::Kitty, term::SixelPlacement::AtCursor, {9, 18}}},
};

// range(0): the terminal (Terminals); range(1): 1 whole, 0 a typed character.
void TerminalVgaFrame(benchmark::State& state) {
    const Terminal& t = Terminals[state.range(0)];
    const bool whole = state.range(1) != 0;
    GameScreen game;
    term::ImageRenderer renderer(t.support);
    renderer.setTerminalRows(25);
    renderer.enter();
    const auto view = [] {
        return term::FrameView{graph::view::width(), graph::view::height(), graph::view::pixels(),
                               graph::view::paletteRgb()};
    };
    renderer.render(view());
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.typeNext();
        if (whole) renderer.invalidate();
        state.ResumeTiming();
        bytes += renderer.render(view()).size();
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(t.name) + (whole ? ", whole screen" : ", a typed character"));
}
BENCHMARK(TerminalVgaFrame)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMicrosecond);

}  // namespace
