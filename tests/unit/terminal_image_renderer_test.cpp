// Graphics mode as terminal images: which tiles go out, what the bytes
// decode to (sixel through libsixel's own decoder, kitty's framing by hand),
// and what the game's small redraws cost.
#include <gtest/gtest.h>
#include <sixel.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "graph_fixture.h"
#include "hosts/terminal/image_renderer.h"
#include "hosts/terminal/kitty_encoder.h"
#include "hosts/terminal/sixel_encoder.h"
#include "platform/rgb_palette.h"
#include "unit/game_screen_sketch.h"

namespace {

using term::Canvas;
using term::FrameView;
using term::ImageProtocol;
using term::ImageRenderer;
using term::ImageSupport;
using term::PixelSize;
using term::Rect;
using term::SixelPlacement;

// On a canvas of 80 × 25 cells this cell size gives 720 × 450 pixels, so a 640 × 480 frame is
// wider but shorter than its canvas.
constexpr ImageSupport Kitty{ImageProtocol::Kitty, SixelPlacement::AtCursor, {9, 18}};
// A cell height of 19 is no multiple of six, the height of a sixel band, so an image of one text
// row ends inside a band.
constexpr ImageSupport Sixel{ImageProtocol::Sixel, SixelPlacement::AtCursor, {10, 19}};
// The canvas is 480 × 325 here, smaller than the frame both ways, so this case covers scaling
// down.
constexpr ImageSupport SixelTopLeft{ImageProtocol::Sixel, SixelPlacement::FromTopLeft, {6, 13}};
// A tile is 8 columns by 1 row, so 80 × 25 cells make 10 × 25 = 250 tiles.
constexpr int AllTiles = ImageRenderer::TilesAcross * ImageRenderer::TilesDown;

struct Frame {
    // Starts with every pixel at palette entry 0. The cast comes before the multiplication so that
    // the product is formed in size_t, not int.
    explicit Frame(int w = 640, int h = 480)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
    int width, height;
    std::vector<std::uint8_t> pixels;
    // A copy of the palette, so a test can change one colour of its own frame without touching the
    // shared table.
    std::array<std::uint32_t, 16> rgb = palette::Rgb;
    FrameView view() const { return {width, height, pixels, rgb}; }
    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A fixed seed gives the same frame on each run. The remainder keeps values in 0 to 15, the valid
// indices of Frame::rgb, and neighbours mostly differ, so a misplaced or shifted tile shows up as
// mismatches.
Frame noise(std::uint32_t seed, int width = 640, int height = 480) {
    Frame f(width, height);
    std::mt19937 random(seed);
    for (std::uint8_t& p : f.pixels) p = static_cast<std::uint8_t>(random() % 16);
    return f;
}

// The canvas a frame should give: scaled by the same rule, from scratch.
Canvas expectedCanvas(const ImageRenderer& r, const Frame& frame) {
    // The geometry is read from the renderer at the time of the call, so call this after the
    // change of cell, rows or frame size whose canvas is wanted.
    const term::ScaleMap map(r.geometry(), frame.width, frame.height);
    Canvas c = map.blankCanvas();
    map.scale(frame.view(), map.geometry().picture, c);
    return c;
}

// Letterbox is a marker and not a palette index, so it has to be sorted out before rgb is indexed.
std::uint32_t rgbOf(const Frame& frame, std::uint8_t value) {
    return value == term::Letterbox ? term::LetterboxRgb : frame.rgb[value];
}

// --- the terminal's bytes, taken apart ------------------------------------

struct Command {
    enum Kind { CursorTo, Home, Sixel, Kitty, Other } kind = Other;
    int row = 0, column = 0;  // CursorTo, 1-based
    std::string body;         // Sixel: the whole DCS; Kitty: between "ESC _ G" and ST
};

// Splits the output into escape sequences, each either a CSI sequence or a string closed by ESC \.
// Text between sequences is an error, since the renderer draws with images alone. For example ESC
// [ 3;9 H becomes CursorTo with row 3 and column 9.
std::vector<Command> commands(const std::string& bytes) {
    std::vector<Command> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        EXPECT_EQ(bytes[at], '\x1b') << "stray byte at " << at;
        // EXPECT only records the failure, so the loop must be left by hand. ASSERT is no choice
        // here because it needs a function returning void.
        if (bytes[at] != '\x1b' || at + 1 >= bytes.size()) break;
        Command c;
        if (bytes[at + 1] == '[') {
            // Parameter bytes such as digits, ';' and '?' lie below 0x40, so the first byte in
            // 0x40 to 0x7E is the final one that names the command.
            std::size_t end = at + 2;
            while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
            const std::string params = bytes.substr(at + 2, end - at - 2);
            // For a sequence cut off at the end, end equals bytes.size(), where a const string
            // reads as a zero byte. The kind then stays Other and the loop ends.
            if (bytes[end] == 'H' && params.empty()) {
                c.kind = Command::Home;
            } else if (bytes[end] == 'H') {
                c.kind = Command::CursorTo;
                // atoi stops at the semicolon: "12;33" gives row 12 here, and the next line starts
                // behind the semicolon and gives 33.
                c.row = std::atoi(params.c_str());
                c.column = std::atoi(params.c_str() + params.find(';') + 1);
            }
            c.body = bytes.substr(at, end + 1 - at);
            at = end + 1;
        } else {
            const std::size_t end = bytes.find("\x1b\\", at);
            EXPECT_NE(end, std::string::npos);
            if (end == std::string::npos) break;
            // Only P is told apart: a string with another introducer counts as Kitty, and its
            // first three bytes are dropped as if they were ESC _ G.
            c.kind = bytes[at + 1] == 'P' ? Command::Sixel : Command::Kitty;
            c.body = c.kind == Command::Sixel ? bytes.substr(at, end + 2 - at)
                                              : bytes.substr(at + 3, end - at - 3);
            at = end + 2;
        }
        out.push_back(c);
    }
    return out;
}

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // palette entries, 255 where no colour was set
    std::vector<std::uint32_t> palette;
    int definedColours = 0;
};

// On a decoding failure the expectation is recorded and the result has no pixels.
Decoded decodeSixel(const std::string& dcs) {
    Decoded d;
    unsigned char *pixels = nullptr, *palette = nullptr;
    int colours = 0;
    // The decoder takes a pointer to non-const bytes, so it gets a copy and the caller's string
    // stays as it is.
    std::string copy = dcs;
    EXPECT_TRUE(SIXEL_SUCCEEDED(sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()),
                                                 static_cast<int>(copy.size()), &pixels, &d.width,
                                                 &d.height, &palette, &colours, nullptr)));
    if (!pixels) return d;
    d.pixels.assign(pixels, pixels + static_cast<std::size_t>(d.width) * d.height);
    for (int i = 0; i < colours; ++i) {
        // Three palette bytes become one 0xRRGGBB value, the form that Frame::rgb has too, so
        // near() can compare the two.
        d.palette.push_back(static_cast<std::uint32_t>(
            palette[i * 3] << 16 | palette[i * 3 + 1] << 8 | palette[i * 3 + 2]));
    }
    // The null allocator passed above selects libsixel's default, which uses malloc, so both
    // buffers belong to the caller and go back through free.
    std::free(pixels);
    std::free(palette);
    // Counts ";2;" in the raw bytes, the mark of an RGB definition as in #5;2;100;0;0. The ++i
    // steps off the start of a match, without which find would return the same place for ever.
    for (std::size_t i = 0; (i = dcs.find(";2;", i)) != std::string::npos; ++i) ++d.definedColours;
    return d;
}

// Sixel colours are percentages: each channel within 3 of the original.
bool near(std::uint32_t a, std::uint32_t b) {
    // One percent is 2.55 steps of 255, which is where the tolerance comes from. For example 85 is
    // 33.3 percent, is sent as 33 and comes back as 84. The casts to int let the difference go
    // negative; unsigned values would wrap.
    for (int shift : {16, 8, 0}) {
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) >
            3) {
            return false;
        }
    }
    return true;
}

// Mismatches between a decoded sixel image placed at (left, top) of the
// canvas, over width × height of it, and the expected canvas.
int mismatches(const Decoded& d, const Canvas& c, const Frame& frame, int left, int top, int width,
               int height) {
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The row stride is the decoded image's own width, which may be larger than the width
            // compared.
            const std::uint8_t e = d.pixels[static_cast<std::size_t>(y) * d.width + x];
            const std::uint32_t want = rgbOf(frame, c.at(left + x, top + y));
            // The range test comes first, so an entry outside the palette, such as an unset
            // pixel's 255 with a shorter palette, counts as wrong and is never used as an index.
            wrong += e >= d.palette.size() || !near(d.palette[e], want);
        }
    }
    return wrong;
}

// Each digit adds six bits, and a byte leaves as soon as eight are there. For "Zg==", Z is 25 and
// g is 32, so bits is 25 × 64 + 32 = 1632 with count 12; shifted right by 4 that is 102, the
// letter f. The four bits left over are dropped.
std::vector<std::uint8_t> fromBase64(const std::string& text) {
    std::vector<std::uint8_t> out;
    std::uint32_t bits = 0;
    int count = 0;
    for (char ch : text) {
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* p = std::strchr(digits, ch);
        if (ch == '=' || !p) continue;
        // Old bits run off the top of the 32-bit value. That does no harm, as only the low bits
        // not yet written are still needed.
        bits = bits << 6 | static_cast<std::uint32_t>(p - digits);
        if ((count += 6) >= 8) out.push_back(static_cast<std::uint8_t>(bits >> (count -= 8)));
    }
    return out;
}

// One kitty image: its first command's keys and its whole payload.
struct KittyImage {
    std::map<std::string, std::string> keys;
    std::string payload;
    std::vector<std::size_t> chunkSizes;
};

// Joins the chunks of each image. While a chunk says m=1, the next kitty command belongs to the
// same image; a command without m, or with m=0, ends it. Cursor moves and other commands are
// passed over.
std::vector<KittyImage> kittyImages(const std::vector<Command>& cs) {
    std::vector<KittyImage> out;
    bool more = false;
    for (const Command& c : cs) {
        if (c.kind != Command::Kitty) continue;
        const std::size_t semicolon = c.body.find(';');
        const std::string control = c.body.substr(0, semicolon);
        const std::string data = semicolon == std::string::npos ? "" : c.body.substr(semicolon + 1);
        std::map<std::string, std::string> keys;
        for (std::size_t at = 0; at < control.size();) {
            // The last pair has no comma after it; min turns npos into the end of the control
            // text.
            const std::size_t comma = std::min(control.find(',', at), control.size());
            const std::string kv = control.substr(at, comma - at);
            keys[kv.substr(0, kv.find('='))] = kv.substr(kv.find('=') + 1);
            at = comma + 1;
        }
        // The first kitty command always takes this branch, as more starts out false, so
        // out.back() below has an element to refer to.
        if (!more) {
            out.push_back({keys, "", {}});
        } else {
            EXPECT_EQ(keys.size(), 1u) << "a later chunk has only m: " << control;
        }
        out.back().payload += data;
        out.back().chunkSizes.push_back(data.size());
        more = keys.count("m") && keys["m"] == "1";
    }
    // A sequence that stops after m=1 would leave the terminal waiting for more data.
    EXPECT_FALSE(more) << "the last chunk must say m=0";
    return out;
}

// The size is what the caller expects. Longer data fails in uncompress, because the buffer is too
// small, and shorter data shows in length, so both are caught.
std::vector<std::uint8_t> inflate(const std::vector<std::uint8_t>& packed, std::size_t size) {
    std::vector<std::uint8_t> out(size);
    uLongf length = static_cast<uLongf>(size);
    EXPECT_EQ(uncompress(out.data(), &length, packed.data(), static_cast<uLong>(packed.size())),
              Z_OK);
    EXPECT_EQ(length, size);
    return out;
}

// --- which tiles go out ---------------------------------------------------

class ImageTiles : public testing::TestWithParam<ImageSupport> {};

// One renderer goes through all steps, so each expectation depends on what the render before it
// sent.
TEST_P(ImageTiles, OnlyChangedTilesGoOutAfterTheFirstFrame) {
    ImageRenderer r(GetParam());
    Frame frame = noise(1);
    r.enter();
    EXPECT_FALSE(r.render(frame.view()).empty());
    EXPECT_EQ(r.tilesSent(), AllTiles);
    // Nothing changed: nothing at all.
    EXPECT_EQ(r.render(frame.view()), "");
    // tilesSent() speaks of the latest render alone and is not a running total.
    EXPECT_EQ(r.tilesSent(), 0);
    // One pixel in the middle of a tile (the picture's centre is mid-tile in
    // none of the rows' edges): one tile.
    frame.at(320, 240) = static_cast<std::uint8_t>((frame.at(320, 240) + 1) % 16);
    // Adding one modulo 16 always gives another entry, 15 going to 0, so the picture really
    // differs from the last one sent.
    EXPECT_FALSE(r.render(frame.view()).empty());
    EXPECT_EQ(r.tilesSent(), 1);
    // A change nobody can see (a pixel set to what it was) sends nothing.
    EXPECT_EQ(r.render(frame.view()), "");
    // A palette change, a new cell size, a lost screen: everything again.
    frame.rgb[3] = 0x123456;
    // No pixel index changes here, only the colour that entry 3 stands for. A comparison of
    // indices alone would miss it.
    r.render(frame.view());
    EXPECT_EQ(r.tilesSent(), AllTiles);
    r.invalidate();
    r.render(frame.view());
    EXPECT_EQ(r.tilesSent(), AllTiles);
    r.setCell({7, 15});
    r.render(frame.view());
    EXPECT_EQ(r.tilesSent(), AllTiles);
    // 80 columns of 7 pixels: the new cell size has reached the geometry.
    EXPECT_EQ(r.geometry().width, 560);
    // enter() clears the terminal's screen, so tiles sent earlier no longer count as shown.
    r.enter();
    r.render(frame.view());
    EXPECT_EQ(r.tilesSent(), AllTiles);
    // Text mode: nothing to show.
    EXPECT_EQ(r.render(FrameView{}), "");
}

TEST_P(ImageTiles, ChangesInSeveralPlacesSendTheirTilesOnly) {
    ImageRenderer r(GetParam());
    Frame frame;
    r.render(frame.view());
    frame.at(5, 5) = 15;      // top-left tile
    frame.at(634, 474) = 15;  // bottom-right tile
    r.render(frame.view());
    // The count is of both changes in one render, with the tiles between them left out.
    EXPECT_EQ(r.tilesSent(), 2);
    // A horizontal line across the picture: every tile of its row that the
    // picture reaches.
    for (int x = 0; x < 640; ++x) frame.at(x, 300) = 15;
    r.render(frame.view());
    const Rect& p = r.geometry().picture;
    const int tileWidth = ImageRenderer::TileColumns * r.geometry().cell.width;
    // right is exclusive, hence the 1 taken off. A picture from 0 to 720 with tiles of 72 gives
    // 719 / 72 - 0 + 1 = 10; without it the result would be 11. Tiles that hold only letterbox are
    // not counted, as the line does not reach them.
    EXPECT_EQ(r.tilesSent(), (p.right - 1) / tileWidth - p.left / tileWidth + 1);
}

// The protocol alone does not tell the two sixel cases apart, so the name also looks at the
// placement. Test names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Protocols, ImageTiles, testing::Values(Kitty, Sixel, SixelTopLeft),
                         [](const testing::TestParamInfo<ImageSupport>& info) {
                             return info.param.protocol == ImageProtocol::Kitty ? "Kitty"
                                    : info.param.placement == SixelPlacement::AtCursor
                                        ? "SixelAtCursor"
                                        : "SixelFromTopLeft";
                         });

// --- what the bytes show ----------------------------------------------------

TEST(SixelImages, EachRunOfTilesIsAnImageAtItsCellShowingTheCanvas) {
    ImageRenderer r(Sixel);
    Frame frame = noise(2);
    // The black background is set before the erase, so that terminals that erase in the current
    // background colour clear to black.
    EXPECT_EQ(r.enter(), "\x1b[0;40m\x1b[H\x1b[2J\x1b[?25l\x1b[?8452h");
    const std::vector<Command> cs = commands(r.render(frame.view()));
    const Canvas canvas = expectedCanvas(r, frame);
    const PixelSize cell = r.geometry().cell;
    ASSERT_EQ(cs.size(), 2u * 25);  // each row one run: position, image
    for (std::size_t i = 0; i < cs.size(); i += 2) {
        ASSERT_EQ(cs[i].kind, Command::CursorTo);
        ASSERT_EQ(cs[i + 1].kind, Command::Sixel);
        // Commands come in pairs, so i / 2 is the text row from 0, while cursor positions count
        // from 1.
        EXPECT_EQ(cs[i].row, static_cast<int>(i / 2) + 1);
        EXPECT_EQ(cs[i].column, 1);
        EXPECT_EQ(cs[i + 1].body.substr(0, 8), "\x1bP0;1;0q");
        const Decoded d = decodeSixel(cs[i + 1].body);
        EXPECT_EQ(d.width, canvas.width);
        EXPECT_LE(d.definedColours, 16);  // a VT340's colour registers
        // Only cell.height rows are compared. Sixel bands are six pixels high, so a row of 19
        // pixels needs four bands and the decoded image may be up to 24 high.
        EXPECT_EQ(mismatches(d, canvas, frame, 0, (cs[i].row - 1) * cell.height, canvas.width,
                             cell.height),
                  0);
    }
    // A change in the middle: its tile alone, at its cell.
    frame.at(320, 240) = static_cast<std::uint8_t>((frame.at(320, 240) + 1) % 16);
    const Canvas changed = expectedCanvas(r, frame);
    const std::vector<Command> update = commands(r.render(frame.view()));
    ASSERT_EQ(update.size(), 2u);
    const int left = (update[0].column - 1) * cell.width, top = (update[0].row - 1) * cell.height;
    // Tiles start at multiples of 8 columns, here of 80 pixels, so the image must begin on a tile
    // edge and not at the changed pixel.
    EXPECT_EQ(left % (ImageRenderer::TileColumns * cell.width), 0);
    const Decoded d = decodeSixel(update[1].body);
    EXPECT_EQ(d.width, ImageRenderer::TileColumns * cell.width);
    EXPECT_EQ(mismatches(d, changed, frame, left, top, d.width, cell.height), 0);
    // Takes back the mode that enter() set, so that the shell gets its terminal as it was.
    EXPECT_EQ(r.leave(), "\x1b[?8452l");
}

TEST(SixelImages, FromTheTopLeftOneImageShowsTheChangedTilesAlone) {
    ImageRenderer r(SixelTopLeft);
    EXPECT_EQ(r.enter(), "\x1b[0;40m\x1b[H\x1b[2J\x1b[?25l\x1b[?80h");
    Frame frame = noise(3);
    std::vector<Command> cs = commands(r.render(frame.view()));
    // However many tiles change, this placement gives one cursor home and one image, unlike the
    // pair for each row in the test above.
    ASSERT_EQ(cs.size(), 2u);
    EXPECT_EQ(cs[0].kind, Command::Home);
    Canvas canvas = expectedCanvas(r, frame);
    Decoded d = decodeSixel(cs[1].body);
    EXPECT_EQ(mismatches(d, canvas, frame, 0, 0, canvas.width, canvas.height), 0);

    frame.at(320, 240) = static_cast<std::uint8_t>((frame.at(320, 240) + 1) % 16);
    canvas = expectedCanvas(r, frame);
    cs = commands(r.render(frame.view()));
    ASSERT_EQ(cs.size(), 2u);
    EXPECT_EQ(cs[1].body.substr(0, 8), "\x1bP0;1;0q");  // P2 = 1: unset pixels stay
    d = decodeSixel(cs[1].body);
    // The loop below reads canvas.width pixels from each row, so a narrower image has to stop the
    // test here.
    ASSERT_GE(d.width, canvas.width);
    const PixelSize cell = r.geometry().cell;
    const int tileWidth = ImageRenderer::TileColumns * cell.width;
    int set = 0, wrong = 0;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const std::uint8_t e = d.pixels[static_cast<std::size_t>(y) * d.width + x];
            // An unset pixel is no mismatch: the terminal keeps what it already shows there.
            if (e == 255) continue;
            ++set;
            wrong += !near(d.palette[e], rgbOf(frame, canvas.at(x, y)));
        }
    }
    // 48 × 13 = 624 pixels. Comparing colours alone would not notice unchanged tiles sent along,
    // since their colours are right too.
    EXPECT_EQ(set, tileWidth * cell.height);  // the one tile, nothing else
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(r.leave(), "\x1b[?80l");
}

TEST(SixelImages, XtermsLastRowAndLargestImageBoundThePicture) {
    ImageRenderer r(SixelTopLeft);
    // With 25 terminal rows the canvas's last row is also the terminal's last, and the picture may
    // use only LastRowPixels of it. The rows above give 24 × 13 = 312 pixels.
    r.setTerminalRows(25);
    Frame frame = noise(6);
    r.render(frame.view());
    EXPECT_EQ(r.geometry().picture.bottom, 24 * 13 + ImageRenderer::LastRowPixels);
    r.setTerminalRows(30);  // the canvas ends above the last row
    r.render(frame.view());
    EXPECT_EQ(r.geometry().picture.bottom, 25 * 13);
    // Large cells: the canvas is wider than the largest image xterm shows;
    // the picture and every image stay within it.
    r.setCell({14, 28});
    const std::vector<Command> cs = commands(r.render(frame.view()));
    // The canvas is 80 × 14 = 1120 pixels wide here.
    EXPECT_LE(r.geometry().picture.right, ImageRenderer::XtermMaxImage);
    ASSERT_EQ(cs.size(), 2u);
    const Decoded d = decodeSixel(cs[1].body);
    EXPECT_LE(d.width, ImageRenderer::XtermMaxImage);
    EXPECT_EQ(d.width, ImageRenderer::XtermMaxImage);
    const Canvas canvas = expectedCanvas(r, frame);
    // Compares the image's width and not the canvas's, as the canvas goes on to the right of the
    // largest image.
    EXPECT_EQ(mismatches(d, canvas, frame, 0, 0, d.width, canvas.height), 0);
}

TEST(KittyImages, EachTileIsAnImageOfItsOwnIdAtItsCell) {
    // Large cells and a large frame of noise, which does not compress: tiles
    // take several chunks.
    ImageRenderer r({ImageProtocol::Kitty, SixelPlacement::AtCursor, {32, 64}});
    EXPECT_EQ(r.enter(), "\x1b[0;40m\x1b[H\x1b[2J\x1b[?25l");
    Frame frame = noise(4, 2048, 1536);
    const std::vector<Command> cs = commands(r.render(frame.view()));
    const Canvas canvas = expectedCanvas(r, frame);
    const std::vector<KittyImage> images = kittyImages(cs);
    ASSERT_EQ(images.size(), static_cast<std::size_t>(AllTiles));
    std::vector<Command> positions;
    // Each image has its own cursor move before it, so the i-th position belongs to the i-th
    // image. The size check below guards that pairing.
    std::copy_if(cs.begin(), cs.end(), std::back_inserter(positions),
                 [](const Command& c) { return c.kind == Command::CursorTo; });
    ASSERT_EQ(positions.size(), images.size());
    std::set<std::string> ids;
    bool severalChunks = false;
    const PixelSize cell = r.geometry().cell;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const KittyImage& image = images[i];
        std::map<std::string, std::string> keys = image.keys;
        // The value of m depends on how many chunks the compressed tile needs, so it is left out
        // of the comparison.
        keys.erase("m");
        const int w = ImageRenderer::TileColumns * cell.width, h = cell.height;
        // s and v give the size in pixels, c and r in cells. The id is compared with itself, as
        // its value is free; that the ids differ is checked after the loop.
        const std::map<std::string, std::string> want = {{"a", "T"},
                                                         {"f", "24"},
                                                         {"o", "z"},
                                                         {"q", "2"},
                                                         {"C", "1"},
                                                         {"s", std::to_string(w)},
                                                         {"v", std::to_string(h)},
                                                         {"i", keys["i"]},
                                                         {"p", "1"},
                                                         {"c", "8"},
                                                         {"r", "1"}};
        EXPECT_EQ(keys, want);
        ids.insert(keys["i"]);
        for (std::size_t n : image.chunkSizes) EXPECT_LE(n, term::KittyChunkBytes);
        severalChunks |= image.chunkSizes.size() > 1;
        // The payload is the tile's RGB at its cell.
        const int left = (positions[i].column - 1) * cell.width;
        const int top = (positions[i].row - 1) * cell.height;
        // A tile is 256 × 64 pixels with three bytes each, so exactly 49152 bytes must come out.
        const std::vector<std::uint8_t> rgb =
            inflate(fromBase64(image.payload), static_cast<std::size_t>(w) * h * 3);
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * w + x) * 3;
                const std::uint32_t got = rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2];
                // Kitty gets full 8-bit channels, so the colours must match exactly, without the
                // tolerance that sixel needs.
                wrong += got != rgbOf(frame, canvas.at(left + x, top + y));
            }
        }
        EXPECT_EQ(wrong, 0) << "tile " << i;
    }
    // Two tiles with one id would replace each other on the screen, so the set must be as large as
    // the list.
    EXPECT_EQ(ids.size(), images.size());
    EXPECT_TRUE(severalChunks);
    // The same tile again has the same id: it replaces the last image.
    frame.at(1024, 768) = static_cast<std::uint8_t>((frame.at(1024, 768) + 1) % 16);
    const std::vector<KittyImage> again = kittyImages(commands(r.render(frame.view())));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(ids.count(again[0].keys.at("i")));
    // The capital A asks kitty to free the image data as well as to remove the images.
    EXPECT_EQ(r.leave(), "\x1b_Ga=d,d=A,q=2\x1b\\");
}

TEST(KittyImages, ChunksAreAtMost4096Base64BytesAndAddUpToTheImage) {
    std::mt19937 random(5);
    // 4096 base64 digits hold 3072 bytes. Sides 1 and 10 make 3 and 300 bytes and fit one chunk;
    // 37 and 38 make 4107 and 4332 and need two; 200 makes 120000 and needs about forty. Random
    // bytes do not shrink, so zlib does not change this.
    for (const int side : {1, 10, 37, 38, 200}) {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(side) * side * 3);
        for (std::uint8_t& b : rgb) b = static_cast<std::uint8_t>(random());
        const std::string bytes = term::kittyImage(42, 3, 2, side, side, rgb);
        const std::vector<KittyImage> images = kittyImages(commands(bytes));
        ASSERT_EQ(images.size(), 1u);
        for (std::size_t i = 0; i < images[0].chunkSizes.size(); ++i) {
            EXPECT_LE(images[0].chunkSizes[i], term::KittyChunkBytes);
            if (i + 1 < images[0].chunkSizes.size()) {
                EXPECT_EQ(images[0].chunkSizes[i],
                          term::KittyChunkBytes);  // only the last is short
            }
        }
        // The chunks are joined before decoding, so a byte lost or doubled at a chunk's edge
        // breaks the data.
        EXPECT_EQ(inflate(fromBase64(images[0].payload), rgb.size()), rgb) << side;
        EXPECT_EQ(images[0].keys.at("i"), "42");
    }
}

TEST(KittyImages, Base64IsTheStandardAlphabetWithPadding) {
    const auto b64 = [](std::string_view s) {
        return term::base64({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
    };
    EXPECT_EQ(b64(""), "");
    // One byte over a group of three gives two padding signs, two bytes give one, and a full group
    // gives none.
    EXPECT_EQ(b64("f"), "Zg==");
    EXPECT_EQ(b64("fo"), "Zm8=");
    EXPECT_EQ(b64("foo"), "Zm9v");
    EXPECT_EQ(b64("foobar"), "Zm9vYmFy");
    // The bits fall into the digits 63, 63, 59 and 61. This reaches the end of the alphabet, with
    // bytes above 0x7F that would spoil the result if they were sign-extended.
    EXPECT_EQ(b64("\xff\xfe\xfd"), "//79");
}

// --- the game's small redraws at 640 × 480 ------------------------------------

class GameScreenImages : public GraphicsTest {};

// Gathers the cost of several renders: the largest for the limits, the total and count for the
// printed average. After a single add, the maxima are simply that render's figures.
struct Figure {
    std::size_t maxBytes = 0, maxTiles = 0, totalBytes = 0, count = 0;
    double maxMs = 0;
    void add(std::size_t bytes, int tiles, double ms) {
        maxBytes = std::max(maxBytes, bytes);
        maxTiles = std::max(maxTiles, static_cast<std::size_t>(tiles));
        totalBytes += bytes;
        ++count;
        maxMs = std::max(maxMs, ms);
    }
};

TEST_F(GameScreenImages, ATypedCharacterAndACountdownStepSendOnlyTheirTiles) {
    useShippedDrivers();
    int driver = graph::Vga, mode = graph::VgaHi;
    graph::initGraph(driver, mode, "");
    ASSERT_EQ(graph::graphResult(), graph::GrOk);
    ASSERT_EQ(graph::getMaxX(), 639);
    sketch::drawGameScreen();
    // Asks for the view anew at each call, so each render gets the screen as the sketch has just
    // drawn it.
    const auto view = [] {
        return FrameView{graph::view::width(), graph::view::height(), graph::view::pixels(),
                         graph::view::paletteRgb()};
    };
    struct Case {
        const char* name;
        ImageSupport support;
    };
    const Case cases[] = {
        {"kitty 9x18", Kitty},
        {"sixel 10x19", Sixel},
        {"sixel top-left 6x13", SixelTopLeft},
        {"sixel top-left 8x17", {ImageProtocol::Sixel, SixelPlacement::FromTopLeft, {8, 17}}},
        {"kitty 12x24", {ImageProtocol::Kitty, SixelPlacement::AtCursor, {12, 24}}},
    };
    for (const Case& c : cases) {
        // The case before has left its typed text and countdown on the screen, so each one starts
        // from a fresh drawing.
        sketch::drawGameScreen();
        // The viewport limits the clearing to the question's area. The full one is set again
        // afterwards, because later drawing takes its coordinates from the viewport.
        graph::setViewPort(17, 121, 622, 318, true);
        graph::clearViewPort();
        graph::setViewPort(0, 0, 639, 479, true);
        ImageRenderer r(c.support);
        r.setTerminalRows(25);
        r.enter();
        // The clock runs around render() alone, not around the drawing. tilesSent() is read
        // afterwards, while it still speaks of this render.
        const auto timed = [&](Figure& into) {
            const auto start = std::chrono::steady_clock::now();
            const std::size_t bytes = r.render(view()).size();
            const std::chrono::duration<double, std::milli> ms =
                std::chrono::steady_clock::now() - start;
            into.add(bytes, r.tilesSent(), ms.count());
        };
        Figure whole, typed, countdown;
        // Must come first: it brings the renderer up to date with the screen, so that the later
        // figures measure changes only.
        timed(whole);
        EXPECT_EQ(whole.maxTiles, static_cast<std::size_t>(AllTiles));
        sketch::typeQuestion([&] { timed(typed); });
        // 21 steps, from 20 down to 0, which includes the change from two digits to one.
        for (int s = 20; s >= 0; --s) {
            sketch::countdownStep(s);
            timed(countdown);
        }
        // A character touches the tiles of at most two rows and two columns;
        // the time box spans at most two tiles across and five rows.
        EXPECT_LE(typed.maxTiles, 4u) << c.name;
        EXPECT_LE(countdown.maxTiles, 15u) << c.name;
        // Multiplying avoids the truncation of an integer division. If the whole screen took
        // 200000 bytes, the largest typed character would have to stay below 4000 and a countdown
        // step below 20000.
        EXPECT_LT(typed.maxBytes * 50, whole.maxBytes) << c.name;
        EXPECT_LT(countdown.maxBytes * 10, whole.maxBytes) << c.name;
        // The times are printed and not checked, as they depend on the machine.
        std::cout << c.name << ": whole screen " << whole.maxBytes << " B in " << whole.maxMs
                  << " ms; typed character " << typed.totalBytes / typed.count << " B on average ("
                  << typed.maxBytes << " at most, " << typed.maxMs << " ms); countdown step "
                  << countdown.totalBytes / countdown.count << " B on average ("
                  << countdown.maxBytes << " at most, " << countdown.maxMs << " ms)\n";
    }
}

}  // namespace
