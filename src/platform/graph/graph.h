// Our graphics library: the drawing layer the game calls, with the call shapes
// of a PC graphics library. A graphics mode is a framebuffer of palette
// indices (one byte a pixel) in one of the modes that the driver files on the
// program's disk describe (platform/graph_files.h, docs/GRAPHICS-FILES.md);
// hosts show it through graph_view.h.
//
// Order of use: detectGraph (optional), initGraph, then any drawing, then
// closeGraph. Outside graphics mode the drawing operations do nothing.
// Coordinates are pixels, x to the right and y downwards from the top-left
// corner; every drawing operation takes them relative to the viewport and,
// when the viewport clips, draws only inside it (never outside the screen).
// Texts are CP437 bytes.
//
// Colours: in a mode of 16 (or 4) colours a colour number above the largest
// is taken modulo the number of colours; in a two-colour mode every colour
// other than 0 draws as 1, so that a fill pattern in any colour stays
// visible. The palette maps a pixel's index to a colour of the 16-colour text
// palette (0-15); two-colour modes show 0 as black and 1 as white whatever the
// palette says, as a monochrome screen does.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace graph {

// --- drivers and modes: the numbers of the driver files --------------------
inline constexpr int Detect = 0;
inline constexpr int Cga = 1;
inline constexpr int Mcga = 2;
inline constexpr int Ega = 3;
inline constexpr int Ega64 = 4;
inline constexpr int EgaMono = 5;
inline constexpr int HercMono = 7;
inline constexpr int Att400 = 8;
inline constexpr int Vga = 9;

inline constexpr int CgaHi = 4;       // 640 × 200, 2 colours
inline constexpr int HercMonoHi = 0;  // 720 × 348, 2 colours
inline constexpr int Att400Hi = 5;    // 640 × 400, 2 colours
inline constexpr int VgaHi = 2;       // 640 × 480, 16 colours

// The driver file that serves a driver ("EGAVGA.BGI"), or "" for a number
// no file serves.
std::string_view driverFileName(int driver);

// --- result codes ---------------------------------------------------------
inline constexpr int GrOk = 0;
inline constexpr int GrNotActive = -1;       // a drawing call outside graphics mode
inline constexpr int GrNotDetected = -2;     // no adapter the display can show
inline constexpr int GrDriverNotFound = -3;  // the driver file is not there
inline constexpr int GrDriverInvalid = -4;   // the driver file is damaged or serves another driver
inline constexpr int GrNoMemory = -5;        // the mode's framebuffer is too large
inline constexpr int GrFontNotFound = -6;    // the font file is not there
inline constexpr int GrFontInvalid = -7;     // the font file is damaged
inline constexpr int GrModeInvalid = -8;     // the driver has no such mode
inline constexpr int GrBadArgument = -9;     // a pattern, font or viewport that does not exist

// The result of the last operation that can fail; reading it resets it to GrOk.
int graphResult();
// The library's text for a result code (CP437, Italian, beginning with a
// blank); the file codes name the file of the last failure.
std::string graphErrorMsg(int code);

// --- starting and ending --------------------------------------------------
// The adapter the display can show (the host decides): Vga and VgaHi, or
// driver GrNotDetected and mode 0.
void detectGraph(int& driver, int& mode);
// Starts a graphics mode: the driver file is looked for in the DOS directory
// dosPath (when it is not blank), where start-up found the graphics files, and
// in the current directory. Driver Detect detects the adapter and takes the
// best mode of its driver file; driver and mode then report what was chosen.
// On success the screen is cleared and everything takes its default: the
// whole screen as the viewport, clipping, the default palette, colour and
// fill style at the largest colour (solid), font 0 at size 1, horizontal.
// On failure the text screen stays and graphResult tells why. A start while
// graphics mode is on starts the mode afresh.
void initGraph(int& driver, int& mode, std::string_view dosPath);
// Back to the text screen, exactly as it was (graphics mode never touches it).
void closeGraph();
bool isActive();

// --- the screen -----------------------------------------------------------
int getMaxX();
int getMaxY();
// Later drawing is relative to (left, top) and, with clip, kept inside the
// rectangle. Corners outside the screen or crossed: GrBadArgument, no change.
void setViewPort(int left, int top, int right, int bottom, bool clip);
struct ViewPort {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool clip = true;
};
ViewPort getViewSettings();
void clearViewPort();  // the viewport in colour 0
void clearDevice();    // the whole screen in colour 0

// --- colours --------------------------------------------------------------
struct Palette {
    int size = 16;                  // entries 0..size-1 are set
    std::array<int, 16> colours{};  // text-palette colours 0-15; -1 leaves an entry as it is
};
// Sets entries 0..size-1 (at most the mode's colours); the others stay.
void setAllPalette(const Palette& palette);
Palette getPalette();
void setColor(int colour);
int getColor();
int getMaxColor();

// --- drawing: one-pixel outlines in the drawing colour ----------------------
void putPixel(int x, int y, int colour);
int getPixel(int x, int y);  // 0 outside the screen
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
// A circle that looks round on a 4:3 screen: its vertical radius is radius ×
// xAsp / yAsp, rounded.
void circle(int x, int y, int radius);
// Filled with the fill style, outlined in the drawing colour.
void fillEllipse(int x, int y, int xRadius, int yRadius);
// Screen-aligned 8×8 patterns: a pixel whose bit is set takes the colour, the
// others colour 0.
inline constexpr int EmptyFill = 0;       // colour 0 everywhere
inline constexpr int SolidFill = 1;       // the colour everywhere
inline constexpr int LineFill = 2;        // horizontal lines
inline constexpr int LtSlashFill = 3;     // thin slashes  ///
inline constexpr int SlashFill = 4;       // thick slashes ///
inline constexpr int BkSlashFill = 5;     // thick back-slashes \\\ .
inline constexpr int LtBkSlashFill = 6;   // thin back-slashes  \\\ .
inline constexpr int HatchFill = 7;       // a square grid
inline constexpr int XHatchFill = 8;      // a diagonal grid
inline constexpr int InterleaveFill = 9;  // alternate pixels, lines offset
inline constexpr int WideDotFill = 10;    // sparse dots
inline constexpr int CloseDotFill = 11;   // dense dots
inline constexpr int FillPatternCount = 12;
using FillPattern = std::array<std::uint8_t, 8>;  // rows, bit 7 the leftmost pixel
const FillPattern& fillPattern(int pattern);
// A pattern outside 0..11: GrBadArgument, no change.
void setFillStyle(int pattern, int colour);
// Paints the area around (x, y) that reaches, through pixels side by side or
// one above the other, up to pixels of the border colour (or the viewport's
// edge when it clips), in the fill style. A seed on the border paints nothing.
void floodFill(int x, int y, int border);
// A circle of radius r is r × xAsp / yAsp pixels high; yAsp is 10000.
void getAspectRatio(int& xAsp, int& yAsp);

// --- text -----------------------------------------------------------------
inline constexpr int DefaultFont = 0;    // the 8×8 bitmap font
inline constexpr int TriplexFont = 1;    // TRIP.CHR
inline constexpr int SmallFont = 2;      // LITT.CHR
inline constexpr int SansSerifFont = 3;  // SANS.CHR
inline constexpr int GothicFont = 4;     // GOTH.CHR
inline constexpr int HorizDir = 0;
// Size 0-10. Font 0 is drawn size times (size 0 as 1); a stroked font by the
// size steps of the mode (size 0 is its default scale, that of size 4). A font
// file that cannot be read gives GrFontNotFound or GrFontInvalid and font 0.
// Only horizontal text is drawn.
void setTextStyle(int font, int direction, int size);
struct TextSettings {
    int font = DefaultFont;
    int direction = HorizDir;
    int size = 1;
};
TextSettings getTextSettings();
// In pixels for the style in force. A text is as wide as the sum of its
// characters' widths, so a text typed one character at a time lines up with
// the same text written at once. The height is the font's, whatever the text.
int textWidth(std::string_view text);
int textHeight(std::string_view text);
// The text's top-left corner at (x, y): for a stroked font the top of its
// tallest glyph; glyphs draw in the drawing colour, their background stays.
void outTextXY(int x, int y, std::string_view text);

}  // namespace graph
