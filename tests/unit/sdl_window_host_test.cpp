// The window host on SDL's dummy video driver (no display needed): SDL events
// in, the PC's devices and the window's frames out.
#include "hosts/sdl/sdl_window_host.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "hosts/sdl/stop_signals.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/gameport.h"
#include "platform/graph/graph.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/speaker.h"

namespace {

using sdlhost::IndexedFrame;
using sdlhost::WindowHost;
using sdlhost::WindowOptions;

// Drives a WindowHost from both ends: SDL events go into its queue, and the results are read
// through the PC's devices, the frame count or the pixels of the renderer. Nothing runs in the
// background for the tests; the host gets its turn when the program calls the platform, so most of
// them push events or change the screen and then poll for some milliseconds. The first fixture
// gives the host test callbacks for speaker and graphics, which is why their data is global. The
// second runs the graphics library itself with its driver files.
std::vector<int> heardHz;
// Appends instead of keeping the last value, so a test can check the order and the number of the
// calls.
void hear(int hz) {
    heardHz.push_back(hz);
}

// A fake graphics screen: CGA's 640×200, colour 1 everywhere, and its palette.
std::vector<std::uint8_t> fakePixels(640 * 200, 1);
// Handed out as the frame's changes count; a test raises it to announce that the framebuffer has
// something new.
std::uint64_t fakeChanges = 1;
// The frame only borrows its pixels: fakePixels must outlive it and keep its size of 640 * 200.
std::optional<IndexedFrame> fakeGraphics() {
    IndexedFrame frame;
    frame.width = 640;
    frame.height = 200;
    frame.pixels = fakePixels.data();
    frame.palette[1] = 0x00AA00;
    frame.changes = fakeChanges;
    return frame;
}

// Lets the program poll for ms of real time, as a loop timed by the time of
// day does (so that its idle sleeps stay short: platform/host.h).
void pollForMs(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        int h = 0, m = 0, s = 0, c = 0;
        dos::getTime(h, m, s, c);
        crt::keyPressed();
    }
}

// The colour of a pixel of the window's buffer, 0xRRGGBB.
std::uint32_t windowPixel(SDL_Window* window, int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0xDEADBEEF;
    std::uint32_t pixel = 0;
    SDL_ConvertPixels(1, 1, surface->format->format,
                      static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch +
                          x * surface->format->BytesPerPixel,
                      surface->pitch, SDL_PIXELFORMAT_RGB888, &pixel, 4);
    return pixel & 0xFFFFFF;
}

// sym is the layout's key and scancode its place on the keyboard; they may differ, as for à, which
// has 0xE0 at the place of the apostrophe.
SDL_Event keyDown(SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.timestamp = SDL_GetTicks();
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}
SDL_Event textInput(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.timestamp = SDL_GetTicks();
    // At most one byte less than the array is copied, and strncpy fills what remains with zeros.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

class SdlWindowHost : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::resetAll();
        pctime::useRealClock();
        heardHz.clear();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        WindowOptions options;
        options.setSpeakerHz = hear;
        options.graphicsFrame = fakeGraphics;
        host_ = std::make_unique<WindowHost>(options);
        std::string error;
        ASSERT_TRUE(host_->open(error)) << error;
        platform::attachHost(host_.get());
        bios::setCursorType(bios::CursorHidden);
    }
    void TearDown() override {
        platform::attachHost(nullptr);
        host_->close();
        sdlhost::releaseStopSignals();
        bios::setGraphicsMode(false);
    }
    void pollFor(int ms) { pollForMs(ms); }
    // The colour the window shows at a point, 0xRRGGBB.
    std::uint32_t pixelAt(int x, int y) { return windowPixel(host_->window(), x, y); }
    std::unique_ptr<WindowHost> host_;
};

TEST_F(SdlWindowHost, KeysReachTheProgramAsDosCodes) {
    const std::vector<SDL_Event> events = {
        keyDown(SDLK_DOWN, SDL_SCANCODE_DOWN),
        keyDown(0xE0, SDL_SCANCODE_APOSTROPHE),
        textInput("à"),
        keyDown(SDLK_a, SDL_SCANCODE_A, KMOD_LALT),
        textInput("a"),                                        // Alt+A: no "a"
        keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT),  // the window's
        keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT),  // and back
        keyDown(SDLK_F2, SDL_SCANCODE_F2, KMOD_LCTRL),
        keyDown(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL),
        keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN),
    };
    for (SDL_Event e : events) SDL_PushEvent(&e);
    const std::vector<std::uint8_t> expected = {0, scan::Down,   0x85, 0,         30,
                                                0, scan::CtrlF2, 3,    key::Enter};
    std::vector<std::uint8_t> read;
    for (std::size_t i = 0; i < expected.size(); ++i) read.push_back(crt::readKey());
    EXPECT_EQ(read, expected);
    pollFor(20);
    EXPECT_TRUE(hostinput::keyboardIdle());  // not a key more
}

TEST_F(SdlWindowHost, AKeypadKeyThatSendsNoTextTypesThePcsCharacter) {
    const std::vector<SDL_Event> events = {
        // Shift with the keypad's 8 while Num Lock is off: SDL sends no text.
        keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_LSHIFT),
        // Where it sends the text, the text alone types.
        keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_LSHIFT),
        textInput("8"),
        // With Num Lock on, the layout's character (a German keyboard's point is a comma).
        keyDown(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM),
        textInput(","),
        keyDown(SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_RSHIFT),
        keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, 0),  // Up
        // A key of the main block waits for its text: a dead key types nothing.
        keyDown(0xE8, SDL_SCANCODE_LEFTBRACKET, 0),
        keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN),
    };
    for (SDL_Event e : events) SDL_PushEvent(&e);
    pollFor(20);
    std::vector<std::uint8_t> read;
    while (crt::keyPressed()) read.push_back(crt::readKey());
    EXPECT_EQ(read, (std::vector<std::uint8_t>{'8', '8', ',', '5', 0, scan::Up, key::Enter}));
}

TEST_F(SdlWindowHost, AFrameOnlyWhenTheScreenChanges) {
    pollFor(60);
    const std::uint64_t settled = host_->stats().frames;
    pollFor(300);
    EXPECT_EQ(host_->stats().frames, settled);  // idle: not one frame more
    crt::gotoXY(1, 1);
    crt::write("ZAMO");
    pollFor(40);
    EXPECT_EQ(host_->stats().frames, settled + 1);
    // A thousand changes make at most one frame a refresh (60 Hz here), not a thousand.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) {
        crt::gotoXY(1, 2);
        crt::writeInt(i);
        crt::keyPressed();
    }
    pollFor(40);
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
    EXPECT_LE(host_->stats().frames, settled + 2 + static_cast<std::uint64_t>(elapsedMs / 16 + 1));
    // A visible cursor blinks: about 9 changes a second.
    const std::uint64_t beforeBlink = host_->stats().frames;
    bios::setCursorType(bios::CursorUnderline);
    pollFor(1000);
    EXPECT_NEAR(static_cast<double>(host_->stats().frames - beforeBlink), 9.0, 2.0);
}

TEST_F(SdlWindowHost, GraphicsModesFillA4By3PictureLetterboxedInBlack) {
    SDL_SetWindowSize(host_->window(), 1000, 600);
    bios::setGraphicsMode(true);
    ++fakeChanges;
    pollFor(60);
    const SDL_Surface* surface = SDL_GetWindowSurface(host_->window());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, 1000);
    ASSERT_EQ(surface->h, 600);
    // The picture is 800×600 from x = 100: black on both sides, green inside.
    EXPECT_EQ(pixelAt(50, 300), 0x000000u);
    EXPECT_EQ(pixelAt(950, 300), 0x000000u);
    EXPECT_EQ(pixelAt(101, 1), 0x00AA00u);
    EXPECT_EQ(pixelAt(898, 598), 0x00AA00u);
    // The text mode comes back in the same place.
    bios::setGraphicsMode(false);
    crt::textBackground(1);
    crt::clrScr();
    pollFor(60);
    EXPECT_EQ(pixelAt(50, 300), 0x000000u);
    EXPECT_EQ(pixelAt(500, 300), 0x0000AAu);
}

TEST_F(SdlWindowHost, TheMouseMovesInMickeysAndClicksAreNotMissed) {
    mousedriver::reset();
    mousedriver::setRatio(8, 8);
    // Reading the motion clears the driver's counters, so the later reading sees only the movement
    // of this test.
    mousedriver::motion();
    mousedriver::status();  // the program reads the buttons, as its menus do
    // The dummy display is 1024×768: a text row of the picture is 30.72 pixels.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    // A mickey is 768 / 200 = 3.84 pixels here: 123 pixels give 32.03, so 32 whole mickeys, where
    // 122 would give only 31.
    move.motion.yrel = 123;  // four rows
    SDL_PushEvent(&move);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&press);
    // A copy of the press, so both events name the same button. They are queued together: the
    // button is already up again before the program first looks.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&release);
    pollFor(10);
    // Each reading of the driver takes one change: pressed, then released.
    EXPECT_EQ(mousedriver::status().buttons, 2);
    EXPECT_EQ(mousedriver::motion().vertical, 32);
    EXPECT_EQ(mousedriver::status().buttons, 0);
}

TEST_F(SdlWindowHost, AStickPluggedInWhileTheProgramRunsIsOnTheGamePort) {
    EXPECT_NE(bios::equipmentWord() & (1u << 12), 0u);  // a game adapter, no stick yet
    const auto readsUntilFall = [](std::uint8_t bit) {
        gameport::writePort(0);
        for (int n = 1; n <= 5000; ++n) {
            if (!(gameport::readPort() & bit)) return n;
        }
        return -1;
    };
    EXPECT_EQ(readsUntilFall(gameport::Stick1X), -1);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    SDL_JoystickSetVirtualAxis(stick, 0, 32767);
    SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
    pollFor(20);
    EXPECT_GT(readsUntilFall(gameport::Stick1X), 1000);  // full right
    EXPECT_EQ(gameport::readPort() & 0x10, 0);           // button 0 held
    SDL_JoystickDetachVirtual(index);
    pollFor(20);
    SDL_JoystickClose(stick);
    EXPECT_EQ(readsUntilFall(gameport::Stick1X), -1);
}

TEST_F(SdlWindowHost, TheSpeakerFollowsTheProgram) {
    crt::sound(1000);
    crt::delay(5);
    crt::noSound();
    pollFor(5);
    // The whole list is compared, so a repeated call would fail as well as a missing one.
    EXPECT_EQ(heardHz, (std::vector<int>{1000, 0}));
}

TEST_F(SdlWindowHost, ACloseRequestEndsTheProgramAtOnce) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(host_->window());
    SDL_PushEvent(&close);
    // A value the program can't end with here, so a delay that simply returns fails the test.
    int exitCode = -1;
    try {
        // The host sees the close request during this wait, and StopProgram comes out of the call
        // itself.
        crt::delay(50);
    } catch (const platform::StopProgram& stop) {
        exitCode = stop.exitCode;
    }
    EXPECT_EQ(exitCode, 0);
}

// A frame sends only the rows of the window that changed, and the window
// then shows what a whole new picture would.
TEST(SdlWindowPicture, AChangeSendsOnlyItsRows) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 1280, 960, 0);
    SDL_Window* fresh = SDL_CreateWindow("u", 0, 0, 1280, 960, 0);
    ASSERT_NE(window, nullptr);
    std::vector<std::uint32_t> pixels(640 * 400, 0x0000AA);
    sdlhost::WindowPicture picture;
    ASSERT_TRUE(picture.show(window, pixels, 640, 400));
    EXPECT_EQ(picture.rowsSent(), 960);
    ASSERT_TRUE(picture.show(window, pixels, 640, 400));
    EXPECT_EQ(picture.rowsSent(), 0);  // nothing changed, nothing sent
    for (int x = 100; x < 300; ++x) pixels[200 * 640 + x] = 0xFFFF55;  // one line of the text mode
    ASSERT_TRUE(picture.show(window, pixels, 640, 400));
    EXPECT_GE(picture.rowsSent(), 2);
    EXPECT_LE(picture.rowsSent(), 4);
    sdlhost::WindowPicture whole;
    ASSERT_TRUE(whole.show(fresh, pixels, 640, 400));
    for (int y = 0; y < 960; y += 1) {
        for (int x = 0; x < 1280; x += 7) {
            ASSERT_EQ(windowPixel(window, x, y), windowPixel(fresh, x, y)) << x << "," << y;
        }
    }
    // Another window size: drawn anew, black beside the picture.
    SDL_SetWindowSize(window, 1500, 900);
    ASSERT_TRUE(picture.show(window, pixels, 640, 400));
    EXPECT_EQ(picture.rowsSent(), 900);
    EXPECT_EQ(picture.picture(), (sdlhost::Rect{150, 0, 1200, 900}));
    EXPECT_EQ(windowPixel(window, 149, 450), 0u);
    EXPECT_EQ(windowPixel(window, 150, 450), 0x0000AAu);
    SDL_DestroyWindow(fresh);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

namespace {

// The window showing the graphics library's own framebuffer (the driver
// files of the build in a scratch directory).
class SdlWindowGraphics : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::resetAll();
        pctime::useRealClock();
        char pattern[] = "/tmp/zamo-window-graph-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        for (const char* file : {"CGA.BGI", "ATT.BGI", "EGAVGA.BGI", "HERC.BGI", "TRIP.CHR",
                                 "LITT.CHR", "SANS.CHR", "GOTH.CHR"}) {
            std::filesystem::copy_file(std::string(ZAMO_BUILD_DATA_DIR) + "/" + file,
                                       dir_ + "/" + file);
        }
        dos::mapDrive('G', dir_);
        dos::setGraphicsFilesDirectory("G:\\");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        host_ = std::make_unique<WindowHost>(WindowOptions{});
        std::string error;
        ASSERT_TRUE(host_->open(error)) << error;
        platform::attachHost(host_.get());
    }
    void TearDown() override {
        graph::closeGraph();
        platform::attachHost(nullptr);
        host_->close();
        sdlhost::releaseStopSignals();
        platform::resetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void pollFor(int ms) { pollForMs(ms); }
    std::uint32_t pixelAt(int x, int y) { return windowPixel(host_->window(), x, y); }
    std::string dir_;
    std::unique_ptr<WindowHost> host_;
};

TEST_F(SdlWindowGraphics, TheGamesModesFillThePictureInTheirPalette) {
    SDL_SetWindowSize(host_->window(), 1000, 600);  // the picture: 800×600 from x = 100
    struct Case {
        int driver, mode;
        int colour;
        std::uint32_t rgb;
    };
    for (const Case c :
         {Case{graph::Vga, graph::VgaHi, 4, 0xAA0000}, Case{graph::Cga, graph::CgaHi, 1, 0xFFFFFF},
          Case{graph::HercMono, graph::HercMonoHi, 1, 0xFFFFFF}}) {
        // initGraph takes these by reference and c is const, so it gets copies.
        int driver = c.driver, mode = c.mode;
        graph::initGraph(driver, mode, "");
        ASSERT_EQ(graph::graphResult(), graph::GrOk) << c.driver;
        graph::setColor(c.colour);
        // A frame four pixels wide: thin lines are smoothed where a mode is
        // enlarged by a fraction, its middle keeps the colour.
        for (int i = 0; i < 4; ++i)
            graph::rectangle(i, i, graph::getMaxX() - i, graph::getMaxY() - i);
        pollFor(50);
        // The frame along the picture's edges, black inside and beside it.
        EXPECT_EQ(pixelAt(102, 300), c.rgb) << c.driver;
        EXPECT_EQ(pixelAt(897, 300), c.rgb) << c.driver;
        EXPECT_EQ(pixelAt(500, 2), c.rgb) << c.driver;
        EXPECT_EQ(pixelAt(500, 597), c.rgb) << c.driver;
        EXPECT_EQ(pixelAt(500, 300), 0x000000u) << c.driver;
        EXPECT_EQ(pixelAt(50, 300), 0x000000u) << c.driver;
        EXPECT_EQ(pixelAt(950, 300), 0x000000u) << c.driver;
        // A new palette shows at once (16 colours: entry 4 becomes blue).
        if (c.driver == graph::Vga) {
            graph::Palette p;
            p.size = 5;
            // -1 leaves an entry as it is. Entry 4 turns from red to colour 1, blue, and nothing
            // is drawn again: the same pixel must change through the palette alone.
            p.colours = {0, -1, -1, -1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
            graph::setAllPalette(p);
            pollFor(50);
            EXPECT_EQ(pixelAt(102, 300), 0x0000AAu);
        }
        // Back to text before the next mode, so each round starts from a closed graphics library.
        graph::closeGraph();
    }
    pollFor(50);
    EXPECT_EQ(pixelAt(50, 300), 0x000000u);
    EXPECT_EQ(pixelAt(500, 300), 0x000000u);  // the text screen again: blank
}

}  // namespace
