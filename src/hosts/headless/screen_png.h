// What the display shows, as a PNG file: the text screen in the VGA font
// (640×400), or the graphics framebuffer at its native size.
#pragma once

#include <string>

namespace headless {
bool writeScreenPng(const std::string& path);
}
