// Pictures for the page's canvas: RGBA bytes (red, green, blue, alpha in that
// order, row-major from the top-left), the layout of the canvas's ImageData.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/console.h"

namespace web {

// A graphics screen as the graphics library holds it: width × height palette
// indices, row-major from the top-left, and the 16 colours they stand for
// (0xRRGGBB). An index above 15 shows its low four bits, as the EGA's
// 16-colour palette does.
struct IndexedFrame {
    int width = 0;
    int height = 0;
    const std::uint8_t* indices = nullptr;
    std::array<std::uint32_t, 16> palette{};
};

// 0xRRGGBB pixels (the text renderer's) -> RGBA, opaque.
void rgbToRgba(const std::vector<std::uint32_t>& rgb, std::vector<std::uint8_t>& rgba);

// The graphics screen -> RGBA. False (rgba left empty) when the frame has no
// pixels or no size.
bool indexedToRgba(const IndexedFrame& frame, std::vector<std::uint8_t>& rgba);

// Pixel rows of a picture that changed, [top, bottom).
struct RowBand {
    int top = 0, bottom = 0;
    bool empty() const { return top >= bottom; }
    bool operator==(const RowBand&) const = default;
};

// The graphics screen as the canvas shows it, converted again only in the
// rows whose pixels changed: what a countdown's step or a typed character
// changed is all the canvas is given again. A new size or palette, or a
// picture forgotten (the canvas showed something else meanwhile), is given
// whole.
class GraphicsPicture {
  public:
    // Fewer unchanged rows than this between changed ones go with them: one
    // band, one drawing of the canvas.
    static constexpr int JoinGapRows = 8;

    // The bands of rows that changed since the last update, top to bottom.
    std::vector<RowBand> update(const IndexedFrame& frame);
    void forget() { valid_ = false; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

  private:
    std::vector<std::uint8_t> indices_;  // the frame's pixels as last converted
    std::array<std::uint32_t, 16> palette_{};
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgba_;
    bool valid_ = false;
};

// The text screen as the canvas shows it (640×400), drawn again in parts: all
// of it when a cell or the blink phase changed, the cursor's cell alone when
// only the cursor blinked or moved. The picture is always the one the text
// renderer draws for the same screen and cursor.
class TextPicture {
  public:
    using Band = RowBand;
    // cursorX, cursorY: the cursor's cell (1-based), or 0 while it is not shown.
    Band update(const crt::Screen& screen, bool blinkVisible, bool screenChanged, int cursorX,
                int cursorY, std::uint16_t cursorShape);
    const std::vector<std::uint8_t>& rgba() const { return shown_; }

  private:
    struct Cursor {
        bool on = false;
        int x = 0, y = 0, first = 0, last = 0;
        std::uint32_t ink = 0;
        bool operator==(const Cursor&) const = default;
    };
    static Cursor cursorOf(const crt::Screen& screen, int x, int y, std::uint16_t shape);
    void drawCursor(const Cursor& cursor, bool shown);

    std::vector<std::uint32_t> rgb_;
    std::vector<std::uint8_t> base_;   // without the cursor
    std::vector<std::uint8_t> shown_;  // with it
    Cursor cursor_;
    bool valid_ = false;
};

}  // namespace web
