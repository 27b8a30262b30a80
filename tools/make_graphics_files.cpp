// make_graphics_files HERSHEY_DIR OUT_DIR
//
// Writes the graphics library's eight files into OUT_DIR: the driver files
// CGA.BGI, ATT.BGI, EGAVGA.BGI and HERC.BGI with the modes of their adapters,
// and the stroked fonts LITT.CHR, SANS.CHR, TRIP.CHR and GOTH.CHR made from
// the Hershey faces in HERSHEY_DIR (Debian's hershey-fonts-data). Each file is
// read back and checked before it replaces an older one.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graph_files.h"
#include "tools/hershey.h"
#include "tools/stroke_font.h"

namespace {

namespace fs = std::filesystem;
using graphfiles::DriverFile;
using graphfiles::DriverMode;

// The aspect ratio of a mode shown on a 4:3 screen: a pixel is
// (4 / width) : (3 / height), reported against yAspect = 10000.
DriverMode mode(int driver, int number, const char* name, int width, int height, int colours,
                int pages, bool best = false) {
    // Plain int parameters keep the tables below readable; the casts narrow them to the 16-bit
    // fields of the file, so a table value has to fit there.
    DriverMode m;
    m.driver = static_cast<std::int16_t>(driver);
    m.mode = static_cast<std::int16_t>(number);
    m.name = name;
    m.width = static_cast<std::uint16_t>(width);
    m.height = static_cast<std::uint16_t>(height);
    m.colours = static_cast<std::uint16_t>(colours);
    m.pages = static_cast<std::uint16_t>(pages);
    m.yAspect = 10000;
    // For 320 by 200 this is 10000 * 4 * 200 / 960 = 8333.3, stored as 8333: pixels narrower than
    // high. 640 by 480 gives exactly 10000, square pixels. Starting from 10000.0 keeps the
    // arithmetic in floating point until lround.
    m.xAspect = static_cast<std::uint16_t>(std::lround(10000.0 * 4 * height / (3.0 * width)));
    m.best = best;
    return m;
}

// These numbers are written into the driver files, so they are fixed and must not be renumbered to
// close the gap at 6.
enum Drivers {
    CGA = 1,
    MCGA = 2,
    EGA = 3,
    EGA64 = 4,
    EGAMONO = 5,
    HERCMONO = 7,
    ATT400 = 8,
    VGA = 9
};

// One file may serve several adapters, as CGA does for CGA and MCGA, so a mode is identified by
// driver and number together. Numbers need not start at 0: EGAMONO has just mode 3. One mode per
// driver number is marked best, here the last one listed for it. The file name is the entry's name
// with .BGI added by main.
std::vector<DriverFile> drivers() {
    return {
        {"CGA",
         {
             mode(CGA, 0, "CGAC0", 320, 200, 4, 1),
             mode(CGA, 1, "CGAC1", 320, 200, 4, 1),
             mode(CGA, 2, "CGAC2", 320, 200, 4, 1),
             mode(CGA, 3, "CGAC3", 320, 200, 4, 1),
             mode(CGA, 4, "CGAHI", 640, 200, 2, 1, true),
             mode(MCGA, 0, "MCGAC0", 320, 200, 4, 1),
             mode(MCGA, 1, "MCGAC1", 320, 200, 4, 1),
             mode(MCGA, 2, "MCGAC2", 320, 200, 4, 1),
             mode(MCGA, 3, "MCGAC3", 320, 200, 4, 1),
             mode(MCGA, 4, "MCGAMED", 640, 200, 2, 1),
             mode(MCGA, 5, "MCGAHI", 640, 480, 2, 1, true),
         }},
        {"ATT",
         {
             mode(ATT400, 0, "ATT400C0", 320, 200, 4, 1),
             mode(ATT400, 1, "ATT400C1", 320, 200, 4, 1),
             mode(ATT400, 2, "ATT400C2", 320, 200, 4, 1),
             mode(ATT400, 3, "ATT400C3", 320, 200, 4, 1),
             mode(ATT400, 4, "ATT400MED", 640, 200, 2, 1),
             mode(ATT400, 5, "ATT400HI", 640, 400, 2, 1, true),
         }},
        {"EGAVGA",
         {
             mode(EGA, 0, "EGALO", 640, 200, 16, 4),
             mode(EGA, 1, "EGAHI", 640, 350, 16, 2, true),
             mode(EGA64, 0, "EGA64LO", 640, 200, 16, 1),
             mode(EGA64, 1, "EGA64HI", 640, 350, 4, 1, true),
             mode(EGAMONO, 3, "EGAMONOHI", 640, 350, 2, 2, true),
             mode(VGA, 0, "VGALO", 640, 200, 16, 4),
             mode(VGA, 1, "VGAMED", 640, 350, 16, 2),
             mode(VGA, 2, "VGAHI", 640, 480, 16, 1, true),
         }},
        {"HERC",
         {
             mode(HERCMONO, 0, "HERCMONOHI", 720, 348, 2, 2, true),
         }},
    };
}

// One stroked font to make. The file field carries its extension, while face is a bare name to
// which main adds .jhf.
struct FontSource {
    const char* file;  // the .CHR file
    const char* name;
    int number;        // the library's font number
    const char* face;  // the Hershey face
};

constexpr FontSource Fonts[] = {
    {"TRIP.CHR", "TRIP", 1, "rowmant"},    // triplex: Roman triplex
    {"LITT.CHR", "LITT", 2, "rowmans"},    // small: Roman simplex
    {"SANS.CHR", "SANS", 3, "rowmand"},    // sans serif: Roman duplex
    {"GOTH.CHR", "GOTH", 4, "gothiceng"},  // gothic: Gothic English
};

// Leaves through std::exit, which does not destroy the callers' local objects, so cleanup such as
// removing a temporary file has to come before the call.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "make_graphics_files: %s\n", message.c_str());
    std::exit(1);
}

// Written beside the target and renamed over it, so a failed run leaves no
// half-written file.
void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // The suffix goes after the full name, as in TRIP.CHR.tmp, and the file stays in the target's
    // directory, so the rename does not cross file systems.
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing comes before the test because buffered bytes may reach the disk only now, and a
        // failure then shows in the stream's state. A failed open is caught by the same test,
        // since the stream stays in error through the write.
        out.close();
        if (!out) {
            // A failure to remove the file is ignored so that the message reports the write error,
            // the one that matters.
            std::error_code ignored;
            fs::remove(temp, ignored);
            fail("cannot write " + temp.string());
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) fail("cannot create " + path.string() + ": " + ec.message());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_graphics_files HERSHEY_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path hersheyDir = argv[1];
    const fs::path outDir = argv[2];
    std::error_code ec;
    // A directory that exists already is no error here.
    fs::create_directories(outDir, ec);
    if (ec) fail("cannot create " + outDir.string() + ": " + ec.message());

    for (const DriverFile& driver : drivers()) {
        const std::vector<std::uint8_t> bytes = graphfiles::encodeDriverFile(driver);
        const auto back = graphfiles::parseDriverFile(bytes);
        // Both tests are needed: parsing may succeed and still give a different value, for
        // instance if a field did not fit its place in the file. The comparison is made on the
        // bytes in memory, before writeFile touches the target.
        if (!back.ok() || !(back.value == driver)) {
            fail("driver " + driver.name + " does not read back: " + back.detail);
        }
        writeFile(outDir / (driver.name + ".BGI"), bytes);
    }

    // Fonts come after the drivers, and the first failure ends the run, so files finished before
    // it stay in place.
    for (const FontSource& source : Fonts) {
        const fs::path facePath = hersheyDir / (std::string(source.face) + ".jhf");
        std::ifstream in(facePath);
        if (!in) fail("cannot read " + facePath.string() + " (Debian package hershey-fonts-data)");
        // Declared inside the loop so that no glyphs of one face carry over into the next font.
        std::vector<hershey::Glyph> glyphs;
        std::string error;
        if (!hershey::readJhf(in, glyphs, error)) fail(facePath.string() + ": " + error);
        graphfiles::FontFile font;
        // The glyphs become a font under the library's name and number; a refusal is reported with
        // the path of the face, which is where its cause lies.
        if (!strokefont::buildFont(glyphs, source.name, source.number, font, error)) {
            fail(facePath.string() + ": " + error);
        }
        const std::vector<std::uint8_t> bytes = graphfiles::encodeFontFile(font);
        const auto back = graphfiles::parseFontFile(bytes);
        // The same round trip as for the drivers: the font parsed from the encoded bytes must
        // equal the one built, or nothing is written for it.
        if (!back.ok() || !(back.value == font)) {
            fail(std::string("font ") + source.name + " does not read back: " + back.detail);
        }
        writeFile(outDir / source.file, bytes);
    }
    return 0;
}
