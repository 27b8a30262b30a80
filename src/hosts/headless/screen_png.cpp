#include "hosts/headless/screen_png.h"

namespace headless {
bool writeScreenPng(const std::string&) {
    return false;
}
}  // namespace headless
