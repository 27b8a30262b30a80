// Inside the graphics library: the state of the mode in force, shared by its
// pieces (start and end, drawing, filling, text, files). Not for the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph_files.h"

namespace graph::detail {

struct Clip {
    int left = 0, top = 0, right = -1, bottom = -1;  // screen pixels, inclusive
};

// A point on the screen while drawing: wide enough that any int the program
// passes, moved by the viewport and by every step of a drawing from it, stays
// exact. Only what lies inside the clip rectangle ever becomes a pixel.
using Coord = std::int64_t;
// For the products of two coordinates with a factor besides.
using WideCoord = __int128;

struct State {
    bool active = false;
    graphfiles::DriverMode mode;
    int width = 0, height = 0, colours = 2;
    std::vector<std::uint8_t> pixels;
    ViewPort viewport;
    Palette palette;
    int colour = 1;
    int fillPattern = SolidFill;
    int fillColour = 1;
    TextSettings text;
    std::string dosPath;  // the directory given to initGraph
    int result = GrOk;
    std::string failedFile;  // the file of the last file failure
    std::uint64_t changes = 0;
};
State& state();

// A drawing changed the picture: counts it and bumps the console's generation.
void changed();

// The pixel index a colour number draws as in the mode in force.
std::uint8_t deviceColour(int colour);
// The viewport's clipping rectangle on the screen (the screen itself when the
// viewport does not clip).
Clip clipRect();
// Sets a pixel (screen coordinates) inside the clip rectangle.
inline void plot(const Clip& clip, Coord x, Coord y, std::uint8_t index) {
    if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) return;
    state().pixels[static_cast<std::size_t>(y) * state().width + static_cast<std::size_t>(x)] =
        index;
}
// A one-pixel line in screen coordinates: only its steps inside the clip
// rectangle are walked, so any line costs at most the screen's width or height.
void drawLine(const Clip& clip, Coord x1, Coord y1, Coord x2, Coord y2, std::uint8_t index);

// The bytes of one of the library's files, looked for in the order the
// library promises (see initGraph); nullopt when no readable file is found.
std::optional<std::vector<std::uint8_t>> readLibraryFile(std::string_view name);

// Text: forgets the fonts loaded for the previous mode.
void resetFonts();

// The texts shown (graph_view.h): one drawn, in screen pixels (only the part
// of it that reaches the clip rectangle is kept: a text beyond the screen
// shows nothing); those that an area (inclusive) cleared or painted over; all
// of them.
void noteText(const Clip& clip, Coord left, Coord top, Coord width, Coord height,
              std::string_view text);
void forgetTexts(Coord left, Coord top, Coord right, Coord bottom);
void forgetAllTexts();

}  // namespace graph::detail
