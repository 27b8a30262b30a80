/*
 * Turns palette indices into RGB pixels. The painter keeps a copy of the indices beside the
 * colours it made from them, calls drawIndexedFrame when the size or palette is new, and otherwise
 * compares row by row.
 */
#include "hosts/sdl/indexed_frame.h"

#include <cstring>

namespace sdlhost {

void drawIndexedFrame(const IndexedFrame& frame, std::vector<std::uint32_t>& rgb) {
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels == nullptr) {
        rgb.clear();
        return;
    }
    const std::size_t count = static_cast<std::size_t>(frame.width) * frame.height;
    rgb.resize(count);
    for (std::size_t i = 0; i < count; ++i) rgb[i] = frame.palette[frame.pixels[i] & 15] & 0xFFFFFF;
}

// The result is the painter's own buffer, which the next paint overwrites.
const std::vector<std::uint32_t>& IndexedFramePainter::paint(const IndexedFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels == nullptr) {
        rgb_.clear();
        // A size of 0 matches no real frame, so the next one is drawn whole.
        width_ = height_ = 0;
        return rgb_;
    }
    const std::size_t count = static_cast<std::size_t>(frame.width) * frame.height;
    if (frame.width != width_ || frame.height != height_ || frame.palette != palette_ ||
        rgb_.size() != count) {
        drawIndexedFrame(frame, rgb_);
        indices_.assign(frame.pixels, frame.pixels + count);
        width_ = frame.width;
        height_ = frame.height;
        palette_ = frame.palette;
        return rgb_;
    }
    const auto width = static_cast<std::size_t>(width_);
    for (std::size_t at = 0; at < count; at += width) {
        if (std::memcmp(frame.pixels + at, indices_.data() + at, width) == 0) continue;
        // The copy must follow the frame, or this row would count as changed at every later paint.
        std::memcpy(indices_.data() + at, frame.pixels + at, width);
        for (std::size_t i = at; i < at + width; ++i)
            rgb_[i] = palette_[indices_[i] & 15] & 0xFFFFFF;
    }
    return rgb_;
}

}  // namespace sdlhost
