// zamo-graphics-demo: graphics mode through the graphics library in the real
// terminal host, for the end-to-end tests of images in terminals (until the
// game plays there, and afterwards as a measurement).
//
//   zamo-graphics-demo WORKDIR [detect|sixel|kitty|none]
//
// Shows a text screen, then asks the library for the adapter. With none it
// writes "Errore Grafico:" and the library's text on the text screen and waits
// for Escape. With VGA it draws the game's fixed screen at 640 × 480 (frame,
// question box, answer box, clock, the patterned background), types a
// question one character at a time, counts a time box down, and writes
// WORKDIR/result: the image protocol and cell size, the bytes each typed
// character and each countdown step sent, and the longest frame update. It
// then waits for WORKDIR/go, ends graphics mode, writes WORKDIR/text-back,
// waits for WORKDIR/go-again and ends. Status 0, or 1 when the terminal
// could not be opened.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/drive_setup.h"
#include "hosts/terminal/terminal_host.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graph/graph.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "unit/game_screen_sketch.h"

namespace {

std::string workDir;

void note(const std::string& name, const std::string& text) {
    std::ofstream(workDir + "/" + name) << text;
}

bool exists(const std::string& name) {
    return ::access((workDir + "/" + name).c_str(), F_OK) == 0;
}

// Waits (pumping the host) until a file appears or Escape is typed.
bool waitFor(const std::string& name) {
    for (;;) {
        if (exists(name)) return true;
        while (crt::keyPressed()) {
            if (crt::readKey() == key::Esc) return false;
        }
        crt::delay(50);
    }
}

void textScreen() {
    crt::textBackground(1);
    crt::textColor(14);
    crt::clrScr();
    crt::gotoXY(30, 12);
    crt::write("TEXT SCREEN 1234"_cp);
}

struct Figures {
    std::vector<std::uint64_t> perCharacter, perStep, frameMicros;
};

std::uint64_t median(std::vector<std::uint64_t> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zamo-graphics-demo WORKDIR [detect|sixel|kitty|none]\n");
        return 2;
    }
    workDir = argv[1];
    const auto request = term::parseGraphicsRequest(
        argc > 2 && std::string_view(argv[2]) != "detect" ? argv[2] : "");
    if (!request) return 2;

    platform::resetAll();
    pctime::useRealClock();
    hosts::setUpDrives(hosts::dataDirectoryFromExecutable(argv[0]), {});
    term::TerminalOptions options;
    options.graphics = *request;
    static term::TerminalHost host(options);
    std::string error;
    if (!host.open(error)) {
        std::fprintf(stderr, "zamo-graphics-demo: %s\n", error.c_str());
        return 1;
    }
    platform::attachHost(&host);
    int status = 0;
    try {
        textScreen();
        crt::delay(100);
        int driver = 0, mode = 0;
        graph::detectGraph(driver, mode);
        if (driver < 0) {
            crt::gotoXY(5, 5);
            crt::write(std::string("Errore Grafico:"_cp) + graph::graphErrorMsg(driver));
            note("result", "adapter=none\n");
            waitFor("go");
        } else {
            graph::initGraph(driver, mode, "");
            sketch::drawGameScreen();
            crt::delay(200);
            Figures figures;
            const auto measure = [&](std::vector<std::uint64_t>& into, std::uint64_t from) {
                into.push_back(host.bytesWritten() - from);
                figures.frameMicros.push_back(
                    static_cast<std::uint64_t>(host.imageFrameStats().lastMicros));
            };
            std::uint64_t before = host.bytesWritten();
            sketch::typeQuestion([&] {
                crt::delay(60);
                measure(figures.perCharacter, before);
                before = host.bytesWritten();
            });
            for (int seconds = 9; seconds >= 0; --seconds) {
                before = host.bytesWritten();
                sketch::countdownStep(seconds);
                crt::delay(120);
                measure(figures.perStep, before);
            }
            const term::ImageSupport support = host.imageSupport();
            const auto& stats = host.imageFrameStats();
            const char* protocol = support.protocol == term::ImageProtocol::Kitty ? "kitty"
                                   : support.placement == term::SixelPlacement::FromTopLeft
                                       ? "sixel-top-left"
                                       : "sixel";
            note("result",
                 std::string("adapter=vga\nprotocol=") + protocol +
                     "\ncell=" + std::to_string(support.cell.width) + "x" +
                     std::to_string(support.cell.height) +
                     "\nbytes_per_character=" + std::to_string(median(figures.perCharacter)) +
                     "\nbytes_per_countdown_step=" + std::to_string(median(figures.perStep)) +
                     "\nframes=" + std::to_string(stats.frames) +
                     "\ntypical_frame_us=" + std::to_string(median(figures.frameMicros)) +
                     "\nlongest_frame_us=" + std::to_string(stats.maxMicros) + "\n");
            waitFor("go");
            graph::closeGraph();
            crt::delay(200);
            note("text-back", "\n");
            waitFor("go-again");
        }
    } catch (const platform::StopProgram& stop) {
        status = stop.exitCode;
    }
    platform::attachHost(nullptr);
    host.close(false);
    return status;
}
