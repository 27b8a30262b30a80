/*
 * Turns each frame into the bytes that bring the terminal's picture up to date, comparing twice to
 * keep them few. render() first compares the frame with the last one to find which part of the
 * canvas to scale again, then compares the scaled canvas with sent_, tile by tile. Changed tiles
 * are copied into sent_ and joined into runs, and encode() writes these as Kitty or sixel images,
 * reading their pixels from sent_. While valid_ is false, or when the frame size or palette
 * changes, the comparisons are skipped and every tile goes out.
 */
#include "hosts/terminal/image_renderer.h"

#include <algorithm>
#include <cstring>

#include "hosts/terminal/kitty_encoder.h"
#include "hosts/terminal/sixel_encoder.h"

namespace term {
namespace {

// Takes the column first, though the escape sequence wants the row first; both count from 1.
std::string cursorTo(int column, int row) {
    return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

// The framebuffer pixels of b that differ from a (same size): their bounding box.
Rect changedPixels(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, int width,
                   int height) {
    Rect changed;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* ra = a.data() + static_cast<std::size_t>(y) * width;
        const std::uint8_t* rb = b.data() + static_cast<std::size_t>(y) * width;
        // Besides saving work, this skip guarantees that the row has a differing byte, which is
        // what stops the two unbounded scans below.
        if (std::memcmp(ra, rb, static_cast<std::size_t>(width)) == 0) continue;
        int first = 0, last = width - 1;
        while (ra[first] == rb[first]) ++first;
        while (ra[last] == rb[last]) --last;
        // Right and bottom are exclusive: differences at x = 10 and x = 14 in row 3 add {10, 3,
        // 15, 4}.
        changed = unite(changed, {first, y, last + 1, y + 1});
    }
    return changed;
}

}  // namespace

ImageRenderer::ImageRenderer(const ImageSupport& support) : support_(support) {}

std::string_view ImageRenderer::resetBytes(const ImageSupport& support) {
    switch (support.protocol) {
        case ImageProtocol::Kitty:
            return kittyDeleteAll();
        case ImageProtocol::Sixel:
            // Each reset must undo the mode that enter() sets for the same placement, so the two
            // change together.
            return support.placement == SixelPlacement::FromTopLeft ? "\x1b[?80l" : "\x1b[?8452l";
        case ImageProtocol::None:
            break;
    }
    return {};
}

std::string ImageRenderer::enter() {
    valid_ = false;
    // Cleared in black: whatever no image covers is as dark as the PC's screen.
    std::string out = "\x1b[0;40m\x1b[H\x1b[2J\x1b[?25l";
    if (support_.protocol == ImageProtocol::Sixel) {
        out += support_.placement == SixelPlacement::FromTopLeft ? "\x1b[?80h" : "\x1b[?8452h";
    }
    return out;
}

std::string ImageRenderer::leave() {
    valid_ = false;
    return std::string(resetBytes(support_));
}

void ImageRenderer::setCell(PixelSize cell) {
    // An unknown size keeps the old cell, since encode() divides by its width and height.
    if (cell == support_.cell || !cell.known()) return;
    support_.cell = cell;
    // render() refuses frames of size 0, so the next accepted one is sure to differ from this and
    // rebuild the map and both canvases.
    frameWidth_ = frameHeight_ = 0;  // a new scale map on the next frame
    valid_ = false;
}

void ImageRenderer::setTerminalRows(int rows) {
    if (rows == terminalRows_) return;
    terminalRows_ = rows;
    // The row count bounds pictureRoom(), so the geometry has to be worked out again.
    frameWidth_ = frameHeight_ = 0;
    valid_ = false;
}

PixelSize ImageRenderer::pictureRoom() const {
    if (support_.protocol != ImageProtocol::Sixel ||
        support_.placement != SixelPlacement::FromTopLeft) {
        return {};
    }
    int height = XtermMaxImage;
    if (terminalRows_ > 0) {
        // With 25 rows of 16 pixels this gives 24 * 16 + 7 = 391; with 60 rows of 20 it would be
        // 1187, so XtermMaxImage wins.
        height = std::min(height, (terminalRows_ - 1) * support_.cell.height + LastRowPixels);
    }
    return {XtermMaxImage, height};
}

Rect ImageRenderer::overlayArea() const {
    return intersect({0, 0, XtermMaxImage, XtermMaxImage}, {0, 0, sent_.width, sent_.height});
}

void ImageRenderer::invalidate() {
    valid_ = false;
}

Rect ImageRenderer::tileRect(int column, int row) const {
    const PixelSize cell = support_.cell;
    const int left = column * TileColumns * cell.width;
    return {left, row * cell.height, left + TileColumns * cell.width, (row + 1) * cell.height};
}

bool ImageRenderer::tileChanged(const Rect& tile) const {
    for (int y = tile.top; y < tile.bottom; ++y) {
        // One offset serves both buffers because render() gives sent_ the size of canvas_ whenever
        // the map is rebuilt.
        const std::size_t at = static_cast<std::size_t>(y) * canvas_.width + tile.left;
        if (std::memcmp(canvas_.pixels.data() + at, sent_.pixels.data() + at,
                        static_cast<std::size_t>(tile.width())) != 0) {
            return true;
        }
    }
    return false;
}

void ImageRenderer::markSent(const Rect& tile) {
    for (int y = tile.top; y < tile.bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * canvas_.width + tile.left;
        std::memcpy(sent_.pixels.data() + at, canvas_.pixels.data() + at,
                    static_cast<std::size_t>(tile.width()));
    }
}

std::string ImageRenderer::render(const FrameView& frame) {
    tilesSent_ = 0;
    // A frame refused here leaves the remembered state alone, so the next good one is still
    // compared with what was last sent.
    if (frame.width <= 0 || frame.height <= 0 || support_.protocol == ImageProtocol::None ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height) {
        return {};
    }
    bool full = !valid_;
    if (frame.width != frameWidth_ || frame.height != frameHeight_) {
        frameWidth_ = frame.width;
        frameHeight_ = frame.height;
        map_ = ScaleMap(canvasGeometry(support_.cell, pictureRoom()), frame.width, frame.height);
        canvas_ = map_.blankCanvas();
        // This sets the size of sent_, not a claim about the screen; full makes every tile go out
        // whatever it holds.
        sent_ = canvas_;
        frame_.clear();
        full = true;
    }
    // The canvas holds colour indices, so a palette change alone would leave its tiles comparing
    // equal.
    if (frame.paletteRgb != palette_) {
        palette_ = frame.paletteRgb;
        full = true;
    }
    // A new palette may change which colour a scaled pixel takes: all again.
    Rect changed{0, 0, frame.width, frame.height};
    if (!full && frame_.size() == frame.pixels.size()) {
        changed = changedPixels(frame_, frame.pixels, frame.width, frame.height);
    }
    // Stored only after the comparison above, which needs the previous frame.
    frame_.assign(frame.pixels.begin(), frame.pixels.end());
    const Rect area = map_.affected(changed);
    map_.scale(frame, area, canvas_);

    // The changed tiles, as runs of neighbours in each row.
    std::vector<std::vector<Rect>> runs(TilesDown);
    for (int row = 0; row < TilesDown; ++row) {
        for (int column = 0; column < TilesAcross; ++column) {
            const Rect tile = tileRect(column, row);
            // Tiles outside the rescaled area need no pixel comparison: canvas_ and sent_ already
            // agree there after the last render.
            if (!full && (intersect(tile, area).empty() || !tileChanged(tile))) continue;
            std::vector<Rect>& line = runs[static_cast<std::size_t>(row)];
            // With 10-pixel cells a tile is 80 wide, so tiles at 0 and 80 become one run 0 to 160,
            // while one at 240 starts another.
            if (!line.empty() && line.back().right == tile.left) {
                line.back().right = tile.right;
            } else {
                line.push_back(tile);
            }
            // Must happen before encode(), which takes the pixels from sent_.
            markSent(tile);
            ++tilesSent_;
        }
    }
    // From here the returned bytes count as shown; a caller that fails to write them has to call
    // invalidate().
    valid_ = true;
    return tilesSent_ > 0 ? encode(runs) : std::string();
}

std::string ImageRenderer::encode(const std::vector<std::vector<Rect>>& runs) {
    CanvasColours colours{};
    std::copy(palette_.begin(), palette_.end(), colours.begin());
    colours[Letterbox] = LetterboxRgb;
    const PixelSize cell = support_.cell;
    std::string out;

    if (support_.protocol == ImageProtocol::Kitty) {
        std::vector<std::uint8_t> rgb;
        for (const std::vector<Rect>& line : runs) {
            for (const Rect& run : line) {
                // Runs are cut back into single tiles, since each tile has an image id of its own.
                for (int left = run.left; left < run.right; left += TileColumns * cell.width) {
                    // Here column counts cells, while tileRect() wants tiles: with 10-pixel cells,
                    // left = 160 is column 16, tile 2.
                    const int column = left / cell.width, row = run.top / cell.height;
                    const Rect tile = tileRect(column / TileColumns, row);
                    rgb.clear();
                    for (int y = tile.top; y < tile.bottom; ++y) {
                        for (int x = tile.left; x < tile.right; ++x) {
                            const std::uint32_t c = colours[sent_.at(x, y)];
                            // Colours are packed as 0xRRGGBB: 0x123456 is sent as 0x12, 0x34,
                            // 0x56.
                            rgb.push_back(static_cast<std::uint8_t>(c >> 16));
                            rgb.push_back(static_cast<std::uint8_t>(c >> 8));
                            rgb.push_back(static_cast<std::uint8_t>(c));
                        }
                    }
                    // The id depends on position alone, so a tile keeps it from frame to frame.
                    const auto id = static_cast<std::uint32_t>(FirstKittyId + row * TilesAcross +
                                                               column / TileColumns);
                    out += cursorTo(column + 1, row + 1);
                    out += kittyImage(id, TileColumns, 1, tile.width(), tile.height(), rgb);
                }
            }
        }
        return out;
    }

    if (support_.placement == SixelPlacement::FromTopLeft) {
        // The overlay is a single image, so the runs of all rows go into one list.
        std::vector<Rect> all;
        for (const std::vector<Rect>& line : runs) all.insert(all.end(), line.begin(), line.end());
        return "\x1b[H" + sixelOverlay(sent_, overlayArea(), all, colours);
    }
    for (const std::vector<Rect>& line : runs) {
        for (const Rect& run : line) {
            // Pixels to cells counted from 1: with 10-pixel cells, a run starting at 160 goes to
            // column 17.
            out += cursorTo(run.left / cell.width + 1, run.top / cell.height + 1);
            out += sixelImage(sent_, run, colours);
        }
    }
    return out;
}

}  // namespace term
