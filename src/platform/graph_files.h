// The graphics library's own files: the driver files (*.BGI), which describe
// the modes of a display adapter, and the stroked font files (*.CHR). Their
// layout is ours (docs/GRAPHICS-FILES.md); the build writes them with
// encodeDriverFile / encodeFontFile and the graphics layer reads them back with
// parseDriverFile / parseFontFile, which refuse a damaged file with a clear
// reason.
//
// Every file: a 16-byte header, then the payload. All numbers little-endian.
//   0  4  magic: "ZBGI" (driver) or "ZCHR" (font)
//   4  2  format version (FormatVersion)
//   6  2  zero
//   8  4  payload size in bytes (the file is exactly header + payload)
//  12  4  CRC-32 of the payload (the one of zip and PNG)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace graphfiles {

inline constexpr std::array<char, 4> DriverMagic = {'Z', 'B', 'G', 'I'};
inline constexpr std::array<char, 4> FontMagic = {'Z', 'C', 'H', 'R'};
inline constexpr std::uint16_t FormatVersion = 1;
inline constexpr std::size_t HeaderSize = 16;
inline constexpr std::size_t NameSize = 8;       // file and font names, NUL-padded
inline constexpr std::size_t ModeNameSize = 12;  // mode names, NUL-padded
inline constexpr std::size_t ModeRecordSize = 30;
inline constexpr std::size_t MaxModes = 64;
inline constexpr std::size_t GlyphCount = 256;  // one glyph per CP437 code
inline constexpr std::size_t GlyphRecordSize = 8;
inline constexpr std::size_t PointSize = 3;
inline constexpr std::uint16_t BestModeFlag = 0x0001;

// --- driver files ---------------------------------------------------------
// Driver numbers are the library's: 1 CGA, 2 MCGA, 3 EGA, 4 EGA64, 5 EGAMONO,
// 7 HERCMONO, 8 ATT400, 9 VGA. One file may serve several drivers (EGAVGA.BGI
// serves 3, 4, 5 and 9); each mode record names its driver.
struct DriverMode {
    std::int16_t driver = 0;
    std::int16_t mode = 0;
    std::string name;  // "VGAHI", at most 11 characters
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t colours = 0;
    std::uint16_t pages = 1;
    // Aspect ratio as the library reports it: a circle of radius r is drawn
    // r × xAspect / yAspect pixels high. yAspect is 10000.
    std::uint16_t xAspect = 10000;
    std::uint16_t yAspect = 10000;
    bool best = false;  // the mode a start with detection picks for this driver
    bool operator==(const DriverMode&) const = default;
};

struct DriverFile {
    std::string name;  // "EGAVGA", at most 8 characters
    std::vector<DriverMode> modes;
    bool operator==(const DriverFile&) const = default;
    // The mode of a driver, or nullptr.
    const DriverMode* find(int driver, int mode) const;
    // The best mode of a driver, or nullptr when the file does not serve it.
    const DriverMode* best(int driver) const;
};

// --- font files -----------------------------------------------------------
// Font units: x grows to the right from the glyph's left side, y grows upwards
// from the baseline. A glyph is a pen path: a move lifts the pen and goes to
// the point, a draw draws a straight line from the pen to the point.
struct StrokePoint {
    bool draw = false;
    std::int8_t x = 0;
    std::int8_t y = 0;
    bool operator==(const StrokePoint&) const = default;
};

struct StrokeGlyph {
    std::uint8_t advance = 0;  // where the next glyph's left side stands
    std::vector<StrokePoint> points;
    bool operator==(const StrokeGlyph&) const = default;
};

struct FontFile {
    std::string name;           // "TRIP", at most 8 characters
    std::int16_t number = 0;    // the library's font number: 1 TRIP, 2 LITT, 3 SANS, 4 GOTH
    std::int8_t ascent = 0;     // highest point of any glyph above the baseline
    std::int8_t capHeight = 0;  // top of the capitals ('H')
    std::int8_t xHeight = 0;    // top of the small letters ('x')
    std::int8_t descent = 0;    // lowest point of any glyph below the baseline (positive)
    std::array<StrokeGlyph, GlyphCount> glyphs;
    bool operator==(const FontFile&) const = default;
};

// --- reading and writing --------------------------------------------------
enum class FileError {
    None,
    BadMagic,     // not a file of this kind
    BadVersion,   // a format version this program does not read
    Truncated,    // shorter than its header says
    BadChecksum,  // the payload was changed
    BadContents,  // the payload does not describe a valid driver or font
};

// A short English reason, e.g. "file is truncated".
const char* errorText(FileError error);

template <typename T>
struct Parsed {
    T value{};
    FileError error = FileError::None;
    std::string detail;  // what exactly was wrong, for a log
    bool ok() const { return error == FileError::None; }
};

Parsed<DriverFile> parseDriverFile(std::span<const std::uint8_t> bytes);
Parsed<FontFile> parseFontFile(std::span<const std::uint8_t> bytes);

// The bytes of a file. The values must be valid (names short enough, at most
// MaxModes modes, every glyph starting with a move); encoding checks nothing
// that parsing would not refuse afterwards.
std::vector<std::uint8_t> encodeDriverFile(const DriverFile& driver);
std::vector<std::uint8_t> encodeFontFile(const FontFile& font);

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace graphfiles
