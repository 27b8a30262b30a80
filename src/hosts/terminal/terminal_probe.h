// What the terminal can show besides text: asked once at start, decided here.
// Pure: the host sends probeQuery(), feeds every reply the input decoder
// gives into ProbeAnswers::take() until it is complete (or a time-out), then
// asks chooseImageSupport().
//
// The query, answered in this order by a terminal that knows each part:
//   APC G … a=q …   the kitty graphics protocol: "OK" when it shows images
//   CSI > 0 q       the terminal's name and version (XTVERSION)
//   CSI 16 t        the cell size in pixels
//   CSI 14 t        the text area in pixels
//   CSI c           the primary device attributes: 4 among them means sixel.
//                   Every terminal answers this one, and last, so its reply
//                   ends the wait.
//
// Rules: kitty's protocol when it answered OK, else sixel when the attributes
// list 4, else no images; images also need the cell size (CSI 16 t, else CSI
// 14 t over the columns and rows, else the tty's pixel size over them). A
// request for sixel or kitty takes that protocol whatever the answers (with a
// cell of 8 × 16 pixels when none is known); a request for none shows none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/terminal/input_decoder.h"

namespace term {

enum class ImageProtocol : std::uint8_t { None, Sixel, Kitty };

// ZAMO_GRAPHICS: detect (empty), or sixel, kitty, none.
enum class GraphicsRequest : std::uint8_t { Detect, Sixel, Kitty, None };
std::optional<GraphicsRequest> parseGraphicsRequest(std::string_view value);

// How sixel images reach their place (see image_renderer.h).
enum class SixelPlacement : std::uint8_t {
    AtCursor,     // each one at its cell; the terminal keeps the cursor beside it
    FromTopLeft,  // each frame one image from the top-left corner, transparent where
                  // nothing changed, with sixel scrolling off (xterm, which scrolls
                  // as soon as an image reaches into its last row)
};

struct PixelSize {
    int width = 0, height = 0;
    bool known() const { return width > 0 && height > 0; }
    bool operator==(const PixelSize&) const = default;
};

// The probe; askKitty false leaves out the kitty query (a terminal that does
// not know APC strings may show them).
std::string probeQuery(bool askKitty);

struct ProbeAnswers {
    bool complete = false;  // the device attributes came
    bool sixel = false;
    bool kitty = false;
    std::string version;  // "XTerm(379)", or empty
    PixelSize cell, textArea;

    void take(const TerminalReply& reply);
};

struct ImageSupport {
    ImageProtocol protocol = ImageProtocol::None;
    SixelPlacement placement = SixelPlacement::AtCursor;
    PixelSize cell;  // known whenever protocol is not None
    bool operator==(const ImageSupport&) const = default;
};

inline constexpr PixelSize AssumedCell = {8, 16};
// Cells larger than this are taken as a wrong answer.
inline constexpr int MaxCellPixels = 256;

// The cell size the answers give for a terminal of columns × rows cells with
// a tty pixel size of ttyPixels (0 × 0 when the tty does not say).
PixelSize cellSizeOf(const ProbeAnswers& answers, int columns, int rows, PixelSize ttyPixels);

ImageSupport chooseImageSupport(GraphicsRequest request, const ProbeAnswers& answers, int columns,
                                int rows, PixelSize ttyPixels);

}  // namespace term
