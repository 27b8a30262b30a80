#include "hosts/headless/screen_png.h"

#include <vector>

#include "hosts/common/png_writer.h"
#include "hosts/common/text_renderer.h"
#include "platform/console.h"

namespace headless {

bool writeScreenPng(const std::string& path) {
    // The text screen as the display shows it (blinking text in its visible phase).
    std::vector<std::uint32_t> pixels;
    hosts::renderTextScreen(crt::screen(), true, crt::screenCursorX(), crt::screenCursorY(),
                            bios::cursorType(), pixels);
    return hosts::writePng(path, hosts::kTextScreenWidth, hosts::kTextScreenHeight, pixels.data());
}

}  // namespace headless
