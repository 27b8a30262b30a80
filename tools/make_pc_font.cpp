// make_pc_font TTF ROWS OUT.cpp HEADER NAMESPACE TABLE
//
// Turns one of the IBM PC pixel fonts of Debian's fonts-pc into a C++ table of
// 256 CP437 glyphs, 8 pixels wide and ROWS rows high, bit 7 the leftmost pixel
// of a row: the VGA 8×16 face (Px_IBM_VGA8.ttf) that every host draws text
// with, and the CGA 8×8 face (Px_IBM_CGA.ttf) of the graphics library's font 0.
// OUT.cpp includes HEADER and defines NAMESPACE::TABLE[256][ROWS].
//
// The face is a pixel font drawn on a grid of square font pixels; it is
// rendered at the size where one font pixel is one device pixel, and the
// converter refuses a face whose outlines leave that grid, so the table is the
// font's exact bitmap.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/cp437.h"

namespace {

constexpr int CellWidth = 8;
constexpr int MaxCellHeight = 32;

int cellHeight = 16;

using Glyph = std::array<std::uint8_t, MaxCellHeight>;

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "make_pc_font: %s\n", message.c_str());
    std::exit(1);
}

// Every outline point must lie on the font-pixel grid, otherwise a rendered
// pixel could be a rounding of a partly covered one.
void checkOnGrid(const FT_Outline& outline, long unitsPerPixel, unsigned code) {
    for (int i = 0; i < outline.n_points; ++i) {
        const FT_Vector& p = outline.points[i];
        if (p.x % unitsPerPixel != 0 || p.y % unitsPerPixel != 0) {
            fail("glyph of code " + std::to_string(code) + " is not drawn on the pixel grid");
        }
    }
}

Glyph renderGlyph(FT_Face face, unsigned code, int ascenderPx, long unitsPerPixel) {
    Glyph rows{};
    // Code 0 and 255 (the non-breaking space) are blank cells.
    if (code == 0 || code == 255) return rows;
    const FT_UInt index = FT_Get_Char_Index(face, cp437::Unicode[code]);
    if (index == 0) fail("the face has no glyph for code " + std::to_string(code));

    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
        fail("cannot load the outline of code " + std::to_string(code));
    }
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        checkOnGrid(face->glyph->outline, unitsPerPixel, code);
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO) !=
        0) {
        fail("cannot render code " + std::to_string(code));
    }
    const FT_GlyphSlot slot = face->glyph;
    if ((slot->advance.x >> 6) != CellWidth) {
        fail("code " + std::to_string(code) + " is not 8 pixels wide");
    }
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO) fail("the face did not render as a bitmap");
    for (unsigned r = 0; r < bm.rows; ++r) {
        for (unsigned c = 0; c < bm.width; ++c) {
            const unsigned char byte = bm.buffer[r * bm.pitch + c / 8];
            if (((byte >> (7 - c % 8)) & 1) == 0) continue;
            const int x = slot->bitmap_left + static_cast<int>(c);
            const int y = ascenderPx - slot->bitmap_top + static_cast<int>(r);
            if (x < 0 || x >= CellWidth || y < 0 || y >= cellHeight) {
                fail("code " + std::to_string(code) + " leaves its cell");
            }
            rows[y] |= static_cast<std::uint8_t>(0x80 >> x);
        }
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: make_pc_font FONT.ttf ROWS OUT.cpp HEADER NAMESPACE TABLE\n");
        return 2;
    }
    const std::string fontPath = argv[1];
    cellHeight = std::atoi(argv[2]);
    const std::string outPath = argv[3];
    const std::string header = argv[4];
    const std::string space = argv[5];
    const std::string table = argv[6];
    if (cellHeight < 1 || cellHeight > MaxCellHeight) fail("ROWS must be 1 to 32");

    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) fail("cannot start FreeType");
    FT_Face face;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) fail("cannot open " + fontPath);
    if (!FT_IS_SCALABLE(face)) fail("the face has no outlines");

    // The cell spans the face's ascender to its descender: ROWS font pixels.
    const long cellUnits = face->ascender - face->descender;
    if (cellUnits % cellHeight != 0) fail("the face's cell is not ROWS whole pixels high");
    const long unitsPerPixel = cellUnits / cellHeight;
    if (face->units_per_EM % unitsPerPixel != 0) fail("the face's em is not whole pixels");
    const FT_UInt ppem = static_cast<FT_UInt>(face->units_per_EM / unitsPerPixel);
    if (FT_Set_Pixel_Sizes(face, 0, ppem) != 0) fail("cannot set the pixel size");
    const int ascenderPx = static_cast<int>(face->ascender / unitsPerPixel);

    std::array<Glyph, 256> glyphs;
    for (unsigned code = 0; code < 256; ++code) {
        glyphs[code] = renderGlyph(face, code, ascenderPx, unitsPerPixel);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    const std::size_t slash = fontPath.find_last_of('/');
    const std::string fontName = slash == std::string::npos ? fontPath : fontPath.substr(slash + 1);
    std::ofstream out(outPath, std::ios::binary);
    out << "// Generated at build time by make_pc_font from " << fontName
        << " (fonts-pc,\n"
           "// CC-BY-SA-4.0, VileR). Do not edit.\n"
           "#include \""
        << header << "\"\n\nnamespace " << space << " {\n\nconst std::uint8_t " << table << "[256]["
        << cellHeight << "] = {\n";
    char buffer[16];
    for (unsigned code = 0; code < 256; ++code) {
        out << "    {";
        for (int row = 0; row < cellHeight; ++row) {
            std::snprintf(buffer, sizeof buffer, "0x%02X%s", glyphs[code][row],
                          row + 1 < cellHeight ? ", " : "");
            out << buffer;
        }
        out << "},  // " << code << "\n";
    }
    out << "};\n\n}  // namespace " << space << "\n";
    out.close();
    if (!out) fail("cannot write " + outPath);
    return 0;
}
