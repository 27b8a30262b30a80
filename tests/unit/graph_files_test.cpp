/*
 * Checks the reading and writing of driver and font files in two ways. Files from the build's data
 * directory go through readData into driverFile or fontFile and are compared with known modes,
 * heights and strokes. Small files made in memory are encoded, damaged and parsed again, and the
 * parser has to give the expected reason for refusing them. These format tests start from
 * smallDriver and smallFont, which must stay valid, since a refusal only means something if the
 * undamaged file is accepted. Nothing is written to disk.
 */
#include "platform/graph_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using graphfiles::FileError;

// A file that cannot be opened gives an empty vector rather than an error, because the stream
// iterator is at its end at once. The parsers answer Truncated to that, so the loss shows in
// driverFile or fontFile.
std::vector<std::uint8_t> readData(const std::string& name) {
    // Binary mode matters: on a platform that translates line ends, a changed byte would no longer
    // fit the checksum.
    std::ifstream in(std::string(ZAMO_BUILD_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Uses EXPECT because GoogleTest's ASSERT returns without a value and so needs a void function.
// After a failed parse the value is still returned, and the caller's own checks decide whether to
// go on.
graphfiles::DriverFile driverFile(const std::string& name) {
    const auto parsed = graphfiles::parseDriverFile(readData(name));
    EXPECT_TRUE(parsed.ok()) << name << ": " << parsed.detail;
    return parsed.value;
}

graphfiles::FontFile fontFile(const std::string& name) {
    const auto parsed = graphfiles::parseFontFile(readData(name));
    EXPECT_TRUE(parsed.ok()) << name << ": " << parsed.detail;
    return parsed.value;
}

// --- the files the build ships ------------------------------------------------

TEST(GraphicsFiles, DriversDescribeTheirAdaptersModes) {
    // File, driver and mode are the key; the rest is the expected record. One file may serve
    // several drivers: EGAVGA.BGI has a mode 0 for driver 3 and another, with its own name, for
    // driver 9.
    struct Case {
        const char* file;
        int driver, mode;
        const char* name;
        int width, height, colours;
    };
    const Case cases[] = {
        {"CGA.BGI", 1, 0, "CGAC0", 320, 200, 4},      {"CGA.BGI", 1, 3, "CGAC3", 320, 200, 4},
        {"CGA.BGI", 1, 4, "CGAHI", 640, 200, 2},      {"HERC.BGI", 7, 0, "HERCMONOHI", 720, 348, 2},
        {"ATT.BGI", 8, 5, "ATT400HI", 640, 400, 2},   {"EGAVGA.BGI", 3, 0, "EGALO", 640, 200, 16},
        {"EGAVGA.BGI", 3, 1, "EGAHI", 640, 350, 16},  {"EGAVGA.BGI", 9, 0, "VGALO", 640, 200, 16},
        {"EGAVGA.BGI", 9, 1, "VGAMED", 640, 350, 16}, {"EGAVGA.BGI", 9, 2, "VGAHI", 640, 480, 16},
    };
    for (const Case& c : cases) {
        const graphfiles::DriverFile file = driverFile(c.file);
        const graphfiles::DriverMode* m = file.find(c.driver, c.mode);
        // The pointer is read below, so a mode that is not found has to end the test here.
        ASSERT_NE(m, nullptr) << c.file << " " << c.driver << "/" << c.mode;
        EXPECT_EQ(m->name, c.name);
        EXPECT_EQ(m->width, c.width) << c.name;
        EXPECT_EQ(m->height, c.height) << c.name;
        EXPECT_EQ(m->colours, c.colours) << c.name;
    }
}

// The best mode is chosen per driver, not per file: EGAVGA.BGI gives mode 2 for driver 9 but mode
// 1 for driver 3.
TEST(GraphicsFiles, BestModesAreTheGamesModes) {
    struct Case {
        const char* file;
        int driver, mode;
    };
    for (const Case& c : {Case{"CGA.BGI", 1, 4}, Case{"HERC.BGI", 7, 0}, Case{"ATT.BGI", 8, 5},
                          Case{"EGAVGA.BGI", 9, 2}, Case{"EGAVGA.BGI", 3, 1}}) {
        const graphfiles::DriverFile file = driverFile(c.file);
        const graphfiles::DriverMode* best = file.best(c.driver);
        ASSERT_NE(best, nullptr) << c.file;
        EXPECT_EQ(best->mode, c.mode) << c.file;
    }
    // A driver number that the file does not hold gives null, not the best mode of some other
    // driver.
    EXPECT_EQ(driverFile("HERC.BGI").best(9), nullptr);
}

TEST(GraphicsFiles, AspectRatioMakesCirclesRoundOnAFourByThreeScreen) {
    // Vertical radius of the game's clock face (horizontal radius 54):
    // r × xAspect div yAspect.
    struct Case {
        const char* file;
        int driver, mode, radius;
    };
    for (const Case& c : {Case{"EGAVGA.BGI", 9, 2, 54}, Case{"ATT.BGI", 8, 5, 44},
                          Case{"CGA.BGI", 1, 4, 22}, Case{"HERC.BGI", 7, 0, 34}}) {
        const graphfiles::DriverFile file = driverFile(c.file);
        const graphfiles::DriverMode* m = file.find(c.driver, c.mode);
        ASSERT_NE(m, nullptr);
        // With yAspect fixed at 10000, xAspect alone carries the ratio: 10000 stands for square
        // pixels, less for pixels taller than wide.
        EXPECT_EQ(m->yAspect, 10000);
        // Whole-number division drops the fraction, so each radius allows a small range of
        // xAspect. Radius 44 holds from 8149 to 8333: 54 × 8333 = 449982 still gives 44, while 54
        // × 8334 = 450036 gives 45.
        EXPECT_EQ(54 * m->xAspect / m->yAspect, c.radius) << c.file;
    }
}

TEST(GraphicsFiles, FontsCarryTheirNamesNumbersAndAscii) {
    struct Case {
        const char* file;
        const char* name;
        int number;
    };
    for (const Case& c : {Case{"TRIP.CHR", "TRIP", 1}, Case{"LITT.CHR", "LITT", 2},
                          Case{"SANS.CHR", "SANS", 3}, Case{"GOTH.CHR", "GOTH", 4}}) {
        const graphfiles::FontFile font = fontFile(c.file);
        EXPECT_EQ(font.name, c.name);
        EXPECT_EQ(font.number, c.number);
        EXPECT_EQ(font.capHeight, 21);
        EXPECT_EQ(font.xHeight, 14);
        // The ascent may exceed the height of the capitals, since the mark on an accented capital
        // stands above capHeight.
        EXPECT_GE(font.ascent, font.capHeight);
        EXPECT_GT(font.descent, 0);
        // The space has nothing to draw but still needs an advance, or words would run together.
        EXPECT_TRUE(font.glyphs[' '].points.empty());
        EXPECT_GT(font.glyphs[' '].advance, 0);
        // Printable ASCII without the space, which is the one code of that range allowed to be
        // blank.
        for (int code = 33; code <= 126; ++code) {
            EXPECT_FALSE(font.glyphs[code].points.empty()) << c.file << " code " << code;
            EXPECT_GT(font.glyphs[code].advance, 0) << c.file << " code " << code;
        }
    }
}

TEST(GraphicsFiles, LetterStrokesKeepTheHersheyCoordinates) {
    // rowmans 'A' is "I[RFJ[ RRFZ[ RMTWT": bounds -9..9, capitals' foot at y 9.
    using P = graphfiles::StrokePoint;
    const graphfiles::FontFile font = fontFile("LITT.CHR");
    const graphfiles::StrokeGlyph& a = font.glyphs['A'];
    // A Hershey letter counts from 'R' with y downwards; the font counts x from the left bound and
    // y upwards from the foot. "RF" is (0, -12) and becomes (0 + 9, 9 + 12) = (9, 21); "J[" is
    // (-8, 9) and becomes (1, 0). The pair " R" lifts the pen, so the point after it has draw
    // false.
    const std::vector<P> expected = {{false, 9, 21}, {true, 1, 0},  {false, 9, 21},
                                     {true, 17, 0},  {false, 4, 7}, {true, 14, 7}};
    EXPECT_EQ(a.points, expected);
    // The distance between the bounds: 9 - (-9) = 18.
    EXPECT_EQ(a.advance, 18);
}

// An accented glyph holds the points of its base letter first and unchanged, then those of the
// mark. The test relies on this order to tell the two apart by the base's size alone.
TEST(GraphicsFiles, AccentedLettersAreTheLetterWithAMarkAboveIt) {
    for (const char* file : {"LITT.CHR", "SANS.CHR", "TRIP.CHR", "GOTH.CHR"}) {
        const graphfiles::FontFile font = fontFile(file);
        struct Case {
            int code;
            char base;
            int above;  // the mark lies above this height
        };
        for (const Case& c : {Case{0x85, 'a', font.xHeight}, Case{0x8A, 'e', font.xHeight},
                              Case{0x82, 'e', font.xHeight}, Case{0x95, 'o', font.xHeight},
                              Case{0x97, 'u', font.xHeight}, Case{0x90, 'E', font.capHeight}}) {
            const auto& glyph = font.glyphs[c.code].points;
            const auto& base = font.glyphs[static_cast<unsigned char>(c.base)].points;
            // Must stop the test on failure: std::equal below reads base.size() points from glyph.
            // Asking for more, not just as many, also proves that there is a mark.
            ASSERT_GT(glyph.size(), base.size()) << file << " " << c.code;
            EXPECT_TRUE(std::equal(base.begin(), base.end(), glyph.begin()))
                << file << " " << c.code;
            for (std::size_t i = base.size(); i < glyph.size(); ++i) {
                EXPECT_GT(glyph[i].y, c.above) << file << " " << c.code;
            }
            // Equal advances keep a word the same width with or without its accents.
            EXPECT_EQ(font.glyphs[c.code].advance,
                      font.glyphs[static_cast<unsigned char>(c.base)].advance);
        }
        // ì is the dotless stem of the 'i' under the grave: nothing stands
        // higher than the grave of è.
        const auto top = [&](int code) {
            int y = -1000;
            for (const auto& p : font.glyphs[code].points) y = std::max<int>(y, p.y);
            return y;
        };
        EXPECT_EQ(top(0x8D), top(0x8A)) << file;
        // Heights are whole numbers, so this allows the two tops to be equal and refuses only a
        // higher one.
        EXPECT_LT(top(0x8D), top('i') + 1) << file;
    }
}

TEST(GraphicsFiles, BoxDrawingReachesTheCellEdgesSoLinesJoin) {
    const graphfiles::FontFile font = fontFile("SANS.CHR");
    // Finds the lowest and highest coordinate on one axis, counting moves as well as strokes. A
    // glyph without points gives {1000, -1000}, which fails the comparisons below.
    const auto span = [&](int code, bool horizontal) {
        int lo = 1000, hi = -1000;
        for (const auto& p : font.glyphs[code].points) {
            lo = std::min<int>(lo, horizontal ? p.x : p.y);
            hi = std::max<int>(hi, horizontal ? p.x : p.y);
        }
        return std::pair{lo, hi};
    };
    const int width = font.glyphs[0xC4].advance;
    for (const int code : {0xC4, 0xCD, 0xC5, 0xCE}) {  // ─ ═ ┼ ╬
        // The right end is the full width, not width - 1: column 0 of the next character falls on
        // that same point, so the strokes meet.
        EXPECT_EQ(span(code, true), std::pair(0, width)) << code;
        EXPECT_EQ(font.glyphs[code].advance, width) << code;
    }
    for (const int code : {0xB3, 0xBA, 0xC5, 0xCE}) {  // │ ║ ┼ ╬
        // Heights count from the baseline, so the cell reaches from -descent up to ascent. The two
        // crosses are in both lists because they must reach all four edges.
        EXPECT_EQ(span(code, false), (std::pair<int, int>(-font.descent, font.ascent))) << code;
    }
}

// An undrawn code still moves the pen by a space, so it leaves a gap instead of pulling its
// neighbours together.
TEST(GraphicsFiles, CodesWithoutAGlyphAreBlanksAsWideAsASpace) {
    const graphfiles::FontFile font = fontFile("TRIP.CHR");
    for (const int code : {0, 1, 31, 0xE0, 0xFF}) {
        EXPECT_TRUE(font.glyphs[code].points.empty()) << code;
        EXPECT_EQ(font.glyphs[code].advance, font.glyphs[' '].advance) << code;
    }
}

// --- reading damaged files ----------------------------------------------------

graphfiles::DriverFile smallDriver() {
    // A driver with a single mode, valid as it stands. The aspect values keep the defaults of
    // DriverMode, so those defaults have to be acceptable to the parser too.
    graphfiles::DriverFile d;
    d.name = "TEST";
    graphfiles::DriverMode m;
    m.driver = 9;
    m.mode = 2;
    m.name = "VGAHI";
    m.width = 640;
    m.height = 480;
    m.colours = 16;
    // Required, because a driver with no mode marked best is refused.
    m.best = true;
    d.modes.push_back(m);
    return d;
}

graphfiles::FontFile smallFont() {
    graphfiles::FontFile f;
    f.name = "TINY";
    f.number = 2;
    f.ascent = 10;
    f.capHeight = 8;
    f.xHeight = 5;
    f.descent = 2;
    for (auto& g : f.glyphs) g.advance = 6;
    // A glyph has to begin with a move, since there is no earlier point to draw from. A later test
    // sets draw on this first point and expects a refusal.
    f.glyphs['I'].points = {{false, 2, 0}, {true, 2, 8}};
    // Ends in a move to negative coordinates, so the round trip covers signed values and a last
    // point that draws nothing.
    f.glyphs['-'].points = {{false, 0, 4}, {true, 5, 4}, {false, -1, -2}};
    return f;
}

// Whole values are compared, so a field lost on the way shows up only if operator== looks at it
// and the small file gives it something other than its default. Keep that in mind when adding
// fields.
TEST(GraphFileFormat, WhatIsWrittenReadsBack) {
    const auto driver = graphfiles::parseDriverFile(graphfiles::encodeDriverFile(smallDriver()));
    ASSERT_TRUE(driver.ok()) << driver.detail;
    EXPECT_EQ(driver.value, smallDriver());
    const auto font = graphfiles::parseFontFile(graphfiles::encodeFontFile(smallFont()));
    ASSERT_TRUE(font.ok()) << font.detail;
    EXPECT_EQ(font.value, smallFont());
}

// The bytes are passed by value, so each damage works on its own copy of the good file. A plain
// function pointer is enough because the lambdas capture nothing.
struct Damage {
    const char* what;
    std::vector<std::uint8_t> (*apply)(std::vector<std::uint8_t>);
    FileError error;
};

// Offsets follow the header that both kinds share: magic from byte 0, a two-byte version at 4, the
// checksum at 12 and the payload from 16. The version's low byte comes first, so setting byte 5 to
// 1 turns version 1 into 1 + 256 = 257. The comma in each lambda changes the vector and then
// returns it in one expression.
const Damage Damages[] = {
    {"empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{}; },
     FileError::Truncated},
    {"cut in the magic", [](std::vector<std::uint8_t> b) { return b.resize(3), b; },
     FileError::Truncated},
    {"cut in the header", [](std::vector<std::uint8_t> b) { return b.resize(15), b; },
     FileError::Truncated},
    {"header only", [](std::vector<std::uint8_t> b) { return b.resize(16), b; },
     FileError::Truncated},
    {"last byte lost", [](std::vector<std::uint8_t> b) { return b.pop_back(), b; },
     FileError::Truncated},
    {"bad magic", [](std::vector<std::uint8_t> b) { return b[0] = 'X', b; }, FileError::BadMagic},
    {"version 2", [](std::vector<std::uint8_t> b) { return b[4] = 2, b; }, FileError::BadVersion},
    {"version 257", [](std::vector<std::uint8_t> b) { return b[5] = 1, b; }, FileError::BadVersion},
    {"payload byte changed", [](std::vector<std::uint8_t> b) { return b[20] ^= 0x40, b; },
     FileError::BadChecksum},
    {"byte added", [](std::vector<std::uint8_t> b) { return b.push_back(0), b; },
     FileError::BadContents},
};

// The table fixes the order of the checks as well. What is left of a cut file would not match its
// checksum either, yet Truncated is expected, so the length has to be looked at first.
TEST(GraphFileFormat, DamagedDriverFilesAreRefusedWithTheirReason) {
    const auto good = graphfiles::encodeDriverFile(smallDriver());
    for (const Damage& d : Damages) {
        const auto parsed = graphfiles::parseDriverFile(d.apply(good));
        EXPECT_EQ(parsed.error, d.error) << d.what << ": " << parsed.detail;
        EXPECT_FALSE(parsed.detail.empty()) << d.what;
    }
}

TEST(GraphFileFormat, DamagedFontFilesAreRefusedWithTheirReason) {
    const auto good = graphfiles::encodeFontFile(smallFont());
    for (const Damage& d : Damages) {
        const auto parsed = graphfiles::parseFontFile(d.apply(good));
        EXPECT_EQ(parsed.error, d.error) << d.what << ": " << parsed.detail;
    }
}

// Flipping all eight bits changes a byte whatever it held. Only the refusal is tested, not its
// reason, because that depends on where the byte lies: magic, version, checksum or payload.
TEST(GraphFileFormat, NoChangedByteGoesUnnoticed) {
    const auto driver = graphfiles::encodeDriverFile(smallDriver());
    for (std::size_t i = 0; i < driver.size(); ++i) {
        auto bytes = driver;
        bytes[i] ^= 0xFF;
        EXPECT_FALSE(graphfiles::parseDriverFile(bytes).ok()) << "byte " << i;
    }
    const auto font = graphfiles::encodeFontFile(smallFont());
    for (std::size_t i = 0; i < font.size(); ++i) {
        auto bytes = font;
        bytes[i] ^= 0xFF;
        EXPECT_FALSE(graphfiles::parseFontFile(bytes).ok()) << "byte " << i;
    }
}

TEST(GraphFileFormat, EveryShortenedShippedFileIsTruncated) {
    const auto driver = readData("EGAVGA.BGI");
    for (std::size_t n = 0; n < driver.size(); ++n) {
        const std::span<const std::uint8_t> part(driver.data(), n);
        EXPECT_EQ(graphfiles::parseDriverFile(part).error, FileError::Truncated) << n;
    }
    const auto font = readData("GOTH.CHR");
    // Samples every seventh length, while the loop above tries each possible cut of the driver
    // file.
    for (std::size_t n = 0; n < font.size(); n += 7) {
        const std::span<const std::uint8_t> part(font.data(), n);
        EXPECT_EQ(graphfiles::parseFontFile(part).error, FileError::Truncated) << n;
    }
}

// Both files are whole and have correct checksums, so only the magic tells them apart.
TEST(GraphFileFormat, AFileOfTheOtherKindIsNotTakenForThisOne) {
    EXPECT_EQ(graphfiles::parseDriverFile(graphfiles::encodeFontFile(smallFont())).error,
              FileError::BadMagic);
    EXPECT_EQ(graphfiles::parseFontFile(graphfiles::encodeDriverFile(smallDriver())).error,
              FileError::BadMagic);
}

TEST(GraphFileFormat, ContentsThatMakeNoSenseAreRefused) {
    // Well-formed files (right size and checksum) describing impossible things.
    const auto driverWith = [](auto change) {
        graphfiles::DriverFile d = smallDriver();
        change(d);
        return graphfiles::parseDriverFile(graphfiles::encodeDriverFile(d)).error;
    };
    using D = graphfiles::DriverFile;
    EXPECT_EQ(driverWith([](D& d) { d.modes.clear(); }), FileError::BadContents);
    EXPECT_EQ(driverWith([](D& d) { d.modes[0].width = 0; }), FileError::BadContents);
    EXPECT_EQ(driverWith([](D& d) { d.modes[0].colours = 1; }), FileError::BadContents);
    // Radii are divided by yAspect, so a zero must not get past the parser.
    EXPECT_EQ(driverWith([](D& d) { d.modes[0].yAspect = 0; }), FileError::BadContents);
    EXPECT_EQ(driverWith([](D& d) { d.modes[0].best = false; }), FileError::BadContents);
    // Two entries with the same driver and mode would make a lookup ambiguous. Pushing a vector's
    // own element is allowed, even if the vector has to grow.
    EXPECT_EQ(driverWith([](D& d) { d.modes.push_back(d.modes[0]); }), FileError::BadContents);
    EXPECT_EQ(driverWith([](D& d) { d.name.clear(); }), FileError::BadContents);

    const auto fontWith = [](auto change) {
        graphfiles::FontFile f = smallFont();
        change(f);
        return graphfiles::parseFontFile(graphfiles::encodeFontFile(f)).error;
    };
    using F = graphfiles::FontFile;
    EXPECT_EQ(fontWith([](F& f) { f.glyphs['I'].points[0].draw = true; }), FileError::BadContents);
    EXPECT_EQ(fontWith([](F& f) { f.capHeight = 0; }), FileError::BadContents);
    EXPECT_EQ(fontWith([](F& f) { f.number = 0; }), FileError::BadContents);
    // The name is not empty here, so the refusal shows that its characters are checked too.
    EXPECT_EQ(fontWith([](F& f) { f.name = "A B"; }), FileError::BadContents);
}

TEST(GraphFileFormat, GlyphTableEntriesOutsideThePointsAreRefused) {
    auto bytes = graphfiles::encodeFontFile(smallFont());
    // The first glyph record (code 0) sits after the 20 fixed payload bytes;
    // give it 0xFFFF points, then make the checksum right again.
    const std::size_t record = graphfiles::HeaderSize + 20;
    // 65535 in either byte order, while smallFont has only five points in all: two for 'I' and
    // three for '-'.
    bytes[record + 4] = 0xFF;
    bytes[record + 5] = 0xFF;
    // Without a new checksum the parser would stop at BadChecksum and never reach the glyph table.
    const std::uint32_t crc =
        graphfiles::crc32(std::span<const std::uint8_t>(bytes).subspan(graphfiles::HeaderSize));
    // The checksum is stored lowest byte first: for i = 1 the shift by 8 brings down bits 8 to 15,
    // and the cast drops everything above them.
    for (int i = 0; i < 4; ++i) bytes[12 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    const auto parsed = graphfiles::parseFontFile(bytes);
    EXPECT_EQ(parsed.error, FileError::BadContents) << parsed.detail;
}

// These nine digits and this result are the customary check pair for CRC-32, so a wrong
// polynomial, start value or bit order would show.
TEST(GraphFileFormat, Crc32IsTheStandardOne) {
    const std::string text = "123456789";
    EXPECT_EQ(graphfiles::crc32({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}),
              0xCBF43926u);
}

// The set drops duplicates, so six entries remain only if all six texts differ. A new error has to
// be added to the list and to the count.
TEST(GraphFileFormat, EveryErrorHasItsOwnText) {
    std::set<std::string> texts;
    for (const FileError e :
         {FileError::None, FileError::BadMagic, FileError::BadVersion, FileError::Truncated,
          FileError::BadChecksum, FileError::BadContents}) {
        texts.insert(graphfiles::errorText(e));
    }
    EXPECT_EQ(texts.size(), 6u);
}

}  // namespace
