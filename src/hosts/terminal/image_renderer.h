// Graphics mode -> terminal bytes, the images' counterpart of renderer.h.
// Pure: the renderer remembers what the terminal shows and returns only the
// bytes that turn it into the next frame.
//
//   enter()         graphics mode starts: the text cleared away, the cursor
//                   hidden, the modes the images need
//   render(frame)   the tiles of the canvas (image_canvas.h) that differ from
//                   what the terminal shows; the first frame after enter(),
//                   setCell() or invalidate() sends every tile
//   leave()         every image removed (kitty) and the modes put back; the
//                   caller then draws the text screen anew, which also wipes
//                   sixel images (they are cells of the screen)
//
// Tiles are cell-aligned, TileColumns cells wide and one cell high. The
// protocols send them this way:
//   kitty                one image a changed tile, with the tile's own id, so
//                        it replaces the tile's last image (and placement)
//   sixel at the cursor  one image for each run of changed tiles in a row, at
//                        its first cell, with the cursor kept beside the image
//                        (mode 8452) so that the last row never scrolls
//   sixel from top-left  one image a frame from the top-left corner, showing
//                        the changed tiles only, with sixel scrolling off
//                        (DECSDM, mode 80). xterm then draws nothing below the
//                        top LastRowPixels pixel rows of its last row, and
//                        shows no image larger than XtermMaxImage either way
//                        (its default), so the picture stays within both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/terminal/image_canvas.h"
#include "hosts/terminal/terminal_probe.h"

namespace term {

class ImageRenderer {
  public:
    static constexpr int TileColumns = 8;
    static constexpr int TilesAcross = CanvasColumns / TileColumns;
    static constexpr int TilesDown = CanvasRows;
    static constexpr std::uint32_t FirstKittyId = 0x5A4D0001;  // "ZM", then the tile
    static constexpr int LastRowPixels = 7;
    static constexpr int XtermMaxImage = 1000;

    explicit ImageRenderer(const ImageSupport& support);

    std::string enter();
    std::string render(const FrameView& frame);
    std::string leave();
    void setCell(PixelSize cell);
    // The terminal's rows (0: not known).
    void setTerminalRows(int rows);
    // The terminal's screen is unknown (resized, resumed): everything again.
    void invalidate();

    const ImageSupport& support() const { return support_; }
    const CanvasGeometry& geometry() const { return map_.geometry(); }
    // Tiles the last render() sent.
    int tilesSent() const { return tilesSent_; }

    // What puts the terminal's modes back after images of this kind: for the
    // way out on a signal.
    static std::string_view resetBytes(const ImageSupport& support);

  private:
    // Where the picture must stay (0: no bound), and what the image from the
    // top-left corner covers.
    PixelSize pictureRoom() const;
    Rect overlayArea() const;
    Rect tileRect(int column, int row) const;
    bool tileChanged(const Rect& tile) const;
    void markSent(const Rect& tile);
    std::string encode(const std::vector<std::vector<Rect>>& runs);

    ImageSupport support_;
    int terminalRows_ = 0;
    ScaleMap map_;
    int frameWidth_ = 0, frameHeight_ = 0;
    std::vector<std::uint8_t> frame_;  // the last frame scaled
    std::array<std::uint32_t, 16> palette_{};
    Canvas canvas_;  // the picture of the last frame
    Canvas sent_;    // what the terminal shows
    bool valid_ = false;
    int tilesSent_ = 0;
};

}  // namespace term
