/*
 * Turns the text and graphics screens into RGBA pictures and tells which pixel rows the canvas
 * needs again. Both picture classes keep what they last converted, compare the new screen or
 * cursor with it, and touch only the parts that differ. A picture not yet valid is converted
 * whole, and later updates build on that copy.
 */
#include "hosts/web/frame.h"

#include <algorithm>
#include <cstring>

#include "hosts/common/text_renderer.h"

namespace web {
namespace {

// The casts keep the low eight bits of each shift: 0x12AB34 gives the bytes 12, AB, 34 and FF.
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
    // Widened before the multiplication, so the product is not computed in int.
    const std::size_t pixels = static_cast<std::size_t>(frame.width) * frame.height;
    rgba.resize(pixels * 4);
    std::uint8_t* out = rgba.data();
    for (std::size_t i = 0; i < pixels; ++i) {
        putRgba(frame.palette[frame.indices[i] & 15], out);
        out += 4;
    }
    return true;
}

std::vector<RowBand> GraphicsPicture::update(const IndexedFrame& frame) {
    if (!frame.indices || frame.width <= 0 || frame.height <= 0) {
        // The next frame that has pixels is then converted whole, as nothing is left to compare it
        // with.
        valid_ = false;
        rgba_.clear();
        return {};
    }
    const std::size_t width = static_cast<std::size_t>(frame.width);
    const std::size_t pixels = width * static_cast<std::size_t>(frame.height);
    // The size test also keeps the row comparison below inside indices_, which holds exactly
    // width_ × height_ entries. A new palette can recolour pixels whose indices stayed the same,
    // so it too needs the whole picture.
    const bool whole =
        !valid_ || frame.width != width_ || frame.height != height_ || frame.palette != palette_;
    if (whole) {
        indices_.assign(frame.indices, frame.indices + pixels);
        palette_ = frame.palette;
        width_ = frame.width;
        height_ = frame.height;
        indexedToRgba(frame, rgba_);
        valid_ = true;
        return {{0, frame.height}};
    }
    std::vector<RowBand> bands;
    for (int y = 0; y < frame.height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * width;
        if (std::memcmp(frame.indices + at, indices_.data() + at, width) == 0) continue;
        // The stored row must follow the frame, or the same change would be reported again at the
        // next update.
        std::memcpy(indices_.data() + at, frame.indices + at, width);
        std::uint8_t* out = rgba_.data() + at * 4;
        for (std::size_t x = 0; x < width; ++x)
            putRgba(palette_[frame.indices[at + x] & 15], out + x * 4);
        // bottom is exclusive, so the difference counts the unchanged rows between. With row 10
        // changed, bottom is 11: row 18 (7 between) joins the band, row 19 (8 between) starts a
        // new one.
        if (!bands.empty() && y - bands.back().bottom < JoinGapRows) {
            bands.back().bottom = y + 1;
        } else {
            bands.push_back({y, y + 1});
        }
    }
    return bands;
}

TextPicture::Cursor TextPicture::cursorOf(const crt::Screen& screen, int x, int y,
                                          std::uint16_t shape) {
    Cursor cursor;
    const hosts::CursorRows rows = hosts::cursorRows(shape);
    // A cursor that is hidden or off the screen returns with every field at its default, so two
    // such cursors compare equal. The range test also guards the cell lookup below.
    if (!rows.visible || x < 1 || x > crt::Columns || y < 1 || y > crt::Rows) return cursor;
    cursor.on = true;
    cursor.x = x;
    cursor.y = y;
    cursor.first = rows.first;
    cursor.last = rows.last;
    // The cursor is drawn in its cell's ink, blinking or not.
    cursor.ink = hosts::VgaPalette[screen[y - 1][x - 1].attr & 15];
    return cursor;
}

// Puts the cursor's rows of its cell in, or back as the cell is without it.
void TextPicture::drawCursor(const Cursor& cursor, bool shown) {
    constexpr std::size_t RowBytes = hosts::TextScreenWidth * 4;
    // Cells are 8 pixels wide and 16 high, 4 bytes a pixel. For x = 3, y = 2 and row 14, left is
    // 64 and the offset is (16 + 14) rows of 2560 bytes plus 64, or 76864.
    const std::size_t left = static_cast<std::size_t>(cursor.x - 1) * 8 * 4;
    for (int row = cursor.first; row <= cursor.last; ++row) {
        const std::size_t at =
            (static_cast<std::size_t>(cursor.y - 1) * 16 + row) * RowBytes + left;
        if (!shown) {
            // base_ never has a cursor drawn into it, so it supplies the cell's own pixels.
            std::memcpy(&shown_[at], &base_[at], 8 * 4);
            continue;
        }
        for (int x = 0; x < 8; ++x) putRgba(cursor.ink, &shown_[at + x * 4]);
    }
}

TextPicture::Band TextPicture::update(const crt::Screen& screen, bool blinkVisible,
                                      bool screenChanged, int cursorX, int cursorY,
                                      std::uint16_t cursorShape) {
    // Unless screenChanged is set, the screen is read only for the cursor's ink, so the caller
    // must set it whenever a cell or the blink phase changed.
    const Cursor cursor = cursorOf(screen, cursorX, cursorY, cursorShape);
    if (!valid_ || screenChanged) {
        // Position 0, 0 keeps the cursor out of the rendered text; it is then drawn into shown_
        // alone.
        hosts::renderTextScreen(screen, blinkVisible, 0, 0, cursorShape, rgb_);
        rgbToRgba(rgb_, base_);
        shown_ = base_;
        valid_ = true;
        cursor_ = cursor;
        if (cursor.on) drawCursor(cursor, true);
        return {0, hosts::TextScreenHeight};
    }
    if (cursor == cursor_) return {};
    // Starts inside out, so the first cell taken sets both ends. A move from text row 2 to row 5
    // gives the band 16 to 80, the rows between included.
    Band band{hosts::TextScreenHeight, 0};
    const auto take = [&band](const Cursor& c) {
        band.top = std::min(band.top, (c.y - 1) * 16);
        band.bottom = std::max(band.bottom, c.y * 16);
    };
    // The old cursor goes before the new one is drawn: both may share a cell, as when only the
    // shape changes, and restoring later would wipe the new one.
    if (cursor_.on) {
        drawCursor(cursor_, false);
        take(cursor_);
    }
    if (cursor.on) {
        drawCursor(cursor, true);
        take(cursor);
    }
    cursor_ = cursor;
    return band;
}

}  // namespace web
