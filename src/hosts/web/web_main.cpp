// zamo.js: the program in a browser tab. The page (page/zamo_page.js) has
// packed the data directory in as /zamo/C and brought back A: from the
// browser's storage as /zamo/A before this runs.
//
// The drives: C: the data directory, the current drive at start, at its
// root; A: the folder kept in the browser; every other drive has nothing
// behind it. Then the real clock, the host attached, the program run, as
// many times as the page asks.
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/drive_setup.h"
#include "hosts/common/program_run.h"
#include "hosts/common/screen_text.h"
#include "hosts/web/browser.h"
#include "hosts/web/graphics_frame.h"
#include "hosts/web/key_map.h"
#include "hosts/web/web_host.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/host.h"

extern "C" {

// Room for the page to write a keydown's key and code names (64 bytes each).
EMSCRIPTEN_KEEPALIVE char* zamo_key_buffer() {
    static char buffer[128];
    return buffer;
}

// The packed key press of the key and code names in zamo_key_buffer()
// (key_map.h), or -1 when the key is the browser's.
EMSCRIPTEN_KEEPALIVE int zamo_map_key(unsigned modifiers) {
    const char* buffer = zamo_key_buffer();
    return web::packKeyPress(web::keyPressOf(std::string(buffer, strnlen(buffer, 64)),
                                             std::string(buffer + 64, strnlen(buffer + 64, 64)),
                                             modifiers));
}

// The text screen as 25 lines of UTF-8, for the page's tests and tools.
EMSCRIPTEN_KEEPALIVE const char* zamo_screen_text() {
    static std::string text;
    text = hosts::shownScreen();
    return text.c_str();
}

// The graphics screen as the program drew it, for the page's tests (what
// the canvas must show): its width and height, then its pixels as 0xRRGGBB,
// row by row; 0 and 0 outside graphics mode.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* zamo_graphics_picture() {
    static std::vector<std::uint32_t> picture;
    picture.assign(2, 0);
    const std::optional<web::IndexedFrame> frame = web::currentGraphicsFrame();
    if (!frame || !frame->indices) return picture.data();
    const std::size_t pixels = static_cast<std::size_t>(frame->width) * frame->height;
    picture = {static_cast<std::uint32_t>(frame->width), static_cast<std::uint32_t>(frame->height)};
    picture.reserve(2 + pixels);
    for (std::size_t i = 0; i < pixels; ++i)
        picture.push_back(frame->palette[frame->indices[i] & 15]);
    return picture.data();
}

}  // extern "C"

int main() {
    // After the program's end the page offers to start it again: the PC
    // then starts as when it is switched on, with A: as the program left it.
    for (;;) {
        platform::resetAll();
        pctime::useRealClock();
        hosts::setUpDrives("/zamo/C", {{'A', "/zamo/A"}});

        web::WebHost host;
        host.open();
        hosts::RunSteps steps;
        steps.close = [&host](const hosts::ProgramEnd& end) { host.close(end.exitCode); };
        hosts::runProgram(host, steps);
        web::browser::waitForRestart();
    }
}
