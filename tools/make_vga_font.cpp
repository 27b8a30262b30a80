// make_vga_font TTF OUT.cpp
//
// Turns the IBM VGA 8×16 pixel font (Px_IBM_VGA8.ttf of Debian's fonts-pc) into
// the C++ table every host draws text with: 256 CP437 glyphs of 16 rows, bit 7
// the leftmost pixel. The face is a pixel font drawn on a grid of square font
// pixels; it is rendered at the size where one font pixel is one device pixel,
// and the converter refuses a face whose outlines leave that grid, so the
// table is the font's exact bitmap.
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

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

using Glyph = std::array<std::uint8_t, kCellHeight>;

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "make_vga_font: %s\n", message.c_str());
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
    const FT_UInt index = FT_Get_Char_Index(face, cp437::kUnicode[code]);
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
    if ((slot->advance.x >> 6) != kCellWidth) {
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
            if (x < 0 || x >= kCellWidth || y < 0 || y >= kCellHeight) {
                fail("code " + std::to_string(code) + " leaves its 8x16 cell");
            }
            rows[y] |= static_cast<std::uint8_t>(0x80 >> x);
        }
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_vga_font FONT.ttf OUT.cpp\n");
        return 2;
    }
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) fail("cannot start FreeType");
    FT_Face face;
    if (FT_New_Face(library, argv[1], 0, &face) != 0) fail(std::string("cannot open ") + argv[1]);
    if (!FT_IS_SCALABLE(face)) fail("the face has no outlines");

    // The cell spans the face's ascender to its descender: 16 font pixels.
    const long cellUnits = face->ascender - face->descender;
    if (cellUnits % kCellHeight != 0 || face->units_per_EM % kCellHeight != 0) {
        fail("the face's cell is not 16 whole pixels high");
    }
    const long unitsPerPixel = cellUnits / kCellHeight;
    const FT_UInt ppem = static_cast<FT_UInt>(face->units_per_EM / unitsPerPixel);
    if (FT_Set_Pixel_Sizes(face, 0, ppem) != 0) fail("cannot set the pixel size");
    const int ascenderPx = static_cast<int>(face->ascender / unitsPerPixel);

    std::array<Glyph, 256> glyphs;
    for (unsigned code = 0; code < 256; ++code) {
        glyphs[code] = renderGlyph(face, code, ascenderPx, unitsPerPixel);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::ofstream out(argv[2], std::ios::binary);
    out << "// Generated at build time by make_vga_font from Px_IBM_VGA8.ttf (fonts-pc,\n"
           "// CC-BY-SA-4.0, VileR). Do not edit.\n"
           "#include \"hosts/common/vga_font.h\"\n\n"
           "namespace hosts {\n\n"
           "const std::uint8_t kVgaFont8x16[256][16] = {\n";
    char buffer[16];
    for (unsigned code = 0; code < 256; ++code) {
        out << "    {";
        for (int row = 0; row < kCellHeight; ++row) {
            std::snprintf(buffer, sizeof buffer, "0x%02X%s", glyphs[code][row],
                          row + 1 < kCellHeight ? ", " : "");
            out << buffer;
        }
        out << "},  // " << code << "\n";
    }
    out << "};\n\n}  // namespace hosts\n";
    out.close();
    if (!out) fail(std::string("cannot write ") + argv[2]);
    return 0;
}
