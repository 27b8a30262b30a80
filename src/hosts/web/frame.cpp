#include "hosts/web/frame.h"

namespace web {
namespace {

void putRgba(std::uint32_t rgb, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(rgb >> 16);
    out[1] = static_cast<std::uint8_t>(rgb >> 8);
    out[2] = static_cast<std::uint8_t>(rgb);
    out[3] = 0xFF;
}

}  // namespace

void rgbToRgba(const std::vector<std::uint32_t>& rgb, std::vector<std::uint8_t>& rgba) {
    rgba.resize(rgb.size() * 4);
    std::uint8_t* out = rgba.data();
    for (const std::uint32_t pixel : rgb) {
        putRgba(pixel, out);
        out += 4;
    }
}

bool indexedToRgba(const IndexedFrame& frame, std::vector<std::uint8_t>& rgba) {
    rgba.clear();
    if (!frame.indices || frame.width <= 0 || frame.height <= 0) return false;
    const std::size_t pixels = static_cast<std::size_t>(frame.width) * frame.height;
    rgba.resize(pixels * 4);
    std::uint8_t* out = rgba.data();
    for (std::size_t i = 0; i < pixels; ++i) {
        putRgba(frame.palette[frame.indices[i] & 15], out);
        out += 4;
    }
    return true;
}

}  // namespace web
