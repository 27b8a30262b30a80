#include "hosts/headless/screen_png.h"

#include <vector>

#include "hosts/common/graph_renderer.h"
#include "hosts/common/png_writer.h"
#include "hosts/common/text_renderer.h"
#include "platform/console.h"

namespace headless {

bool writeScreenPng(const std::string& path) {
    std::vector<std::uint32_t> pixels;
    if (bios::graphicsMode()) {
        int width = 0, height = 0;
        hosts::renderGraphics(pixels, width, height);
        return hosts::writePng(path, width, height, pixels.data());
    }
    // The text screen as the display shows it (blinking text in its visible phase).
    hosts::renderTextScreen(crt::screen(), true, crt::screenCursorX(), crt::screenCursorY(),
                            bios::cursorType(), pixels);
    return hosts::writePng(path, hosts::TextScreenWidth, hosts::TextScreenHeight, pixels.data());
}

}  // namespace headless
