/*
 * Turns driver and stroked-font descriptions into file bytes and back, refusing bytes that break
 * the format's rules. Both kinds share one envelope: a header with magic, version, payload size
 * and CRC-32, then a little-endian payload. Encoding builds the payload with Writer and hands it
 * to wrap; parsing lets unwrap check the envelope first, then walks the payload with Reader and
 * checks the meaning of the fields. An encoder and its parser must list the same fields in the
 * same order, so a change to one needs the same change in the other. Apart from the constant CRC
 * table no state outlives a call.
 */
#include "platform/graph_files.h"

#include <algorithm>
#include <set>
#include <utility>

namespace graphfiles {
namespace {

constexpr std::size_t DriverFixedSize = NameSize + 2;
// After the name come the font number (2), four one-byte heights (4), the glyph count (2) and the
// point total (4).
constexpr std::size_t FontFixedSize = NameSize + 2 + 4 + 2 + 4;
constexpr std::uint8_t OpMove = 1;
constexpr std::uint8_t OpDraw = 2;

// --- little-endian byte writing and reading -------------------------------
struct Writer {
    std::vector<std::uint8_t> bytes;
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    // Writes exactly size bytes: a shorter text is filled up with zeros, a longer one is cut. "AB"
    // in a field of 4 becomes 41 42 00 00; a text that fills the field has no terminator.
    void name(const std::string& text, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            u8(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
        }
    }
};

// Reads fields in sequence, moving pos along. Nothing here checks for the end of the bytes, so
// callers compare the payload's size with what they are about to read first.
struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
    std::uint8_t u8() { return bytes[pos++]; }
    std::uint16_t u16() {
        // The low byte is read in a statement of its own because the operands of | have no fixed
        // order of evaluation; in one expression the two bytes could be swapped.
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32() {
        const std::uint32_t lo = u16();
        // The high half is widened to unsigned before the shift, since a 16-bit value would
        // otherwise be promoted to a signed int and could shift into its sign bit.
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    // Reinterprets the byte as two's complement: 0xF9 is read as -7.
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    // A NUL-padded name of printable ASCII; false when it is empty or has
    // anything else in it.
    bool name(std::size_t size, std::string& out) {
        out.clear();
        bool ended = false;
        bool clean = true;
        // Runs over the whole field even after a bad byte, so pos ends at the next field whatever
        // the answer. Spaces are refused (the range starts at 0x21), and so is any character after
        // the first NUL; a field filled to its last byte without a NUL is accepted.
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint8_t c = u8();
            if (c == 0) {
                ended = true;
            } else if (ended || c < 0x21 || c > 0x7E) {
                clean = false;
            } else {
                out += static_cast<char>(c);
            }
        }
        return clean && !out.empty();
    }
};

// Puts 4 + 2 + 2 + 4 + 4 = 16 header bytes before the payload, in the order unwrap reads them. The
// checksum covers the payload only.
std::vector<std::uint8_t> wrap(const std::array<char, 4>& magic,
                               const std::vector<std::uint8_t>& payload) {
    Writer w;
    for (const char c : magic) w.u8(static_cast<std::uint8_t>(c));
    w.u16(FormatVersion);
    w.u16(0);
    w.u32(static_cast<std::uint32_t>(payload.size()));
    w.u32(crc32(payload));
    w.bytes.insert(w.bytes.end(), payload.begin(), payload.end());
    // A member of a local object is not moved implicitly on return; without std::move the vector
    // would be copied.
    return std::move(w.bytes);
}

// The result starts from an empty value, so whatever a parser had filled in before the error is
// not handed back.
template <typename T>
Parsed<T> failure(FileError error, std::string detail) {
    Parsed<T> result;
    result.error = error;
    result.detail = std::move(detail);
    return result;
}

// Checks the header and hands back the payload.
template <typename T>
bool unwrap(std::span<const std::uint8_t> bytes, const std::array<char, 4>& magic,
            std::span<const std::uint8_t>& payload, Parsed<T>& result) {
    // Compares as many magic bytes as there are, so a short file is told apart by its beginning:
    // one that starts wrongly is BadMagic, while an empty one or one cut after a correct start
    // goes on to be Truncated.
    const std::size_t magicBytes = std::min(bytes.size(), magic.size());
    for (std::size_t i = 0; i < magicBytes; ++i) {
        if (bytes[i] != static_cast<std::uint8_t>(magic[i])) {
            result = failure<T>(FileError::BadMagic, "the file does not begin with " +
                                                         std::string(magic.data(), magic.size()));
            return false;
        }
    }
    if (bytes.size() < HeaderSize) {
        result = failure<T>(FileError::Truncated, "the file ends inside its header");
        return false;
    }
    Reader r{bytes, magic.size()};
    const std::uint16_t version = r.u16();
    if (version != FormatVersion) {
        result = failure<T>(FileError::BadVersion, "format version " + std::to_string(version) +
                                                       ", this program reads version " +
                                                       std::to_string(FormatVersion));
        return false;
    }
    if (r.u16() != 0) {
        result = failure<T>(FileError::BadContents, "the header's reserved field is not zero");
        return false;
    }
    const std::uint32_t size = r.u32();
    const std::uint32_t crc = r.u32();
    // Cannot wrap below zero, because files shorter than the header have already been turned away.
    const std::size_t present = bytes.size() - HeaderSize;
    if (present < size) {
        result = failure<T>(FileError::Truncated, "the payload has " + std::to_string(present) +
                                                      " of its " + std::to_string(size) + " bytes");
        return false;
    }
    if (present > size) {
        result = failure<T>(FileError::BadContents,
                            std::to_string(present - size) + " bytes after the end of the payload");
        return false;
    }
    // With shorter and longer files refused, the rest is exactly size bytes. It is a view into the
    // caller's bytes, not a copy, and lives only as long as they do. The checksum comes last so
    // that a cut file is reported as truncated, not as damaged.
    payload = bytes.subspan(HeaderSize);
    if (crc32(payload) != crc) {
        result = failure<T>(FileError::BadChecksum, "the payload's CRC-32 does not match");
        return false;
    }
    return true;
}

}  // namespace

const char* errorText(FileError error) {
    switch (error) {
        case FileError::None:
            return "no error";
        case FileError::BadMagic:
            return "not a graphics file of this kind";
        case FileError::BadVersion:
            return "unknown format version";
        case FileError::Truncated:
            return "file is truncated";
        case FileError::BadChecksum:
            return "file is damaged (checksum)";
        case FileError::BadContents:
            return "file contents are invalid";
    }
    // Reached only by a value outside the enumerators; with no default in the switch, compilers
    // can warn when a new enumerator lacks its text.
    return "unknown error";
}

// The common reflected CRC-32, taken a byte at a time through a table built on the first call. No
// bytes give 0, and the ASCII digits "123456789" give 0xCBF43926.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Eight steps, one for each bit of the index, lowest bit first.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// --- driver files ---------------------------------------------------------
const DriverMode* DriverFile::find(int driver, int mode) const {
    for (const DriverMode& m : modes) {
        if (m.driver == driver && m.mode == mode) return &m;
    }
    return nullptr;
}

// For a file that parseDriverFile accepted, this is null only when the file does not serve the
// driver, since each driver in it has exactly one best mode.
const DriverMode* DriverFile::best(int driver) const {
    for (const DriverMode& m : modes) {
        if (m.driver == driver && m.best) return &m;
    }
    return nullptr;
}

// Checks nothing: the caller's modes must already keep the rules of parseDriverFile for the bytes
// to be readable again.
std::vector<std::uint8_t> encodeDriverFile(const DriverFile& driver) {
    Writer w;
    w.name(driver.name, NameSize);
    w.u16(static_cast<std::uint16_t>(driver.modes.size()));
    for (const DriverMode& m : driver.modes) {
        w.u16(static_cast<std::uint16_t>(m.driver));
        w.u16(static_cast<std::uint16_t>(m.mode));
        w.name(m.name, ModeNameSize);
        w.u16(m.width);
        w.u16(m.height);
        w.u16(m.colours);
        w.u16(m.pages);
        w.u16(m.xAspect);
        w.u16(m.yAspect);
        w.u16(m.best ? BestModeFlag : 0);
    }
    return wrap(DriverMagic, w.bytes);
}

Parsed<DriverFile> parseDriverFile(std::span<const std::uint8_t> bytes) {
    Parsed<DriverFile> result;
    std::span<const std::uint8_t> payload;
    if (!unwrap(bytes, DriverMagic, payload, result)) return result;
    const auto bad = [](std::string detail) {
        return failure<DriverFile>(FileError::BadContents, std::move(detail));
    };
    if (payload.size() < DriverFixedSize) return bad("the payload is too short for a driver");
    Reader r{payload};
    DriverFile& file = result.value;
    if (!r.name(NameSize, file.name)) return bad("the driver name is not a plain name");
    const std::size_t count = r.u16();
    if (count == 0 || count > MaxModes) {
        return bad("the driver has " + std::to_string(count) + " modes");
    }
    // The exact match is what keeps each read of the loop below inside the payload. A record is
    // the mode name and nine 16-bit fields, so ModeRecordSize must follow any field added there.
    if (payload.size() != DriverFixedSize + count * ModeRecordSize) {
        return bad("the payload's size does not fit its " + std::to_string(count) + " modes");
    }
    std::set<std::pair<int, int>> seen;
    std::set<int> drivers;
    std::set<int> withBest;
    for (std::size_t i = 0; i < count; ++i) {
        DriverMode m;
        m.driver = r.i16();
        m.mode = r.i16();
        // The verdict is kept until the whole record has been read, when the message can name the
        // record.
        const bool named = r.name(ModeNameSize, m.name);
        m.width = r.u16();
        m.height = r.u16();
        m.colours = r.u16();
        m.pages = r.u16();
        m.xAspect = r.u16();
        m.yAspect = r.u16();
        const std::uint16_t flags = r.u16();
        m.best = (flags & BestModeFlag) != 0;
        const std::string which = "mode record " + std::to_string(i + 1);
        if (!named) return bad(which + " has no plain name");
        // Driver 0 is refused because graph.h uses it for Detect; mode 0 is a real mode number.
        if (m.driver <= 0 || m.mode < 0) return bad(which + " has a bad driver or mode number");
        if (m.width == 0 || m.height == 0 || m.colours < 2 || m.pages == 0) {
            return bad(which + " has an impossible size, colour count or page count");
        }
        if (m.xAspect == 0 || m.yAspect == 0) return bad(which + " has a zero aspect ratio");
        if ((flags & ~BestModeFlag) != 0) return bad(which + " has unknown flags");
        // Only the pair has to be unique: modes (3, 2) and (9, 2) can stand in one file, a second
        // (9, 2) cannot.
        if (!seen.insert({m.driver, m.mode}).second) return bad(which + " repeats a mode");
        drivers.insert(m.driver);
        // The insertion happens only for a best mode, and fails when its driver already has one.
        if (m.best && !withBest.insert(m.driver).second) {
            return bad(which + " is a second best mode of its driver");
        }
        file.modes.push_back(std::move(m));
    }
    // withBest can hold only numbers that are also in drivers, so a difference means a driver
    // without a best mode: drivers {3, 9} with withBest {9} is refused.
    if (withBest != drivers) return bad("a driver has no best mode");
    return result;
}

// --- font files -----------------------------------------------------------
std::vector<std::uint8_t> encodeFontFile(const FontFile& font) {
    Writer w;
    w.name(font.name, NameSize);
    w.u16(static_cast<std::uint16_t>(font.number));
    w.u8(static_cast<std::uint8_t>(font.ascent));
    w.u8(static_cast<std::uint8_t>(font.capHeight));
    w.u8(static_cast<std::uint8_t>(font.xHeight));
    w.u8(static_cast<std::uint8_t>(font.descent));
    w.u16(static_cast<std::uint16_t>(GlyphCount));
    std::size_t total = 0;
    for (const StrokeGlyph& g : font.glyphs) total += g.points.size();
    w.u32(static_cast<std::uint32_t>(total));
    // Counts points, not bytes, from the start of the point table. Glyphs of 0, 5 and 3 points get
    // the first indices 0, 0 and 5.
    std::size_t first = 0;
    for (const StrokeGlyph& g : font.glyphs) {
        w.u32(static_cast<std::uint32_t>(first));
        w.u16(static_cast<std::uint16_t>(g.points.size()));
        w.u8(g.advance);
        w.u8(0);
        first += g.points.size();
    }
    for (const StrokeGlyph& g : font.glyphs) {
        for (const StrokePoint& p : g.points) {
            w.u8(p.draw ? OpDraw : OpMove);
            w.u8(static_cast<std::uint8_t>(p.x));
            w.u8(static_cast<std::uint8_t>(p.y));
        }
    }
    return wrap(FontMagic, w.bytes);
}

Parsed<FontFile> parseFontFile(std::span<const std::uint8_t> bytes) {
    Parsed<FontFile> result;
    std::span<const std::uint8_t> payload;
    if (!unwrap(bytes, FontMagic, payload, result)) return result;
    const auto bad = [](std::string detail) {
        return failure<FontFile>(FileError::BadContents, std::move(detail));
    };
    if (payload.size() < FontFixedSize) return bad("the payload is too short for a font");
    Reader r{payload};
    FontFile& font = result.value;
    if (!r.name(NameSize, font.name)) return bad("the font name is not a plain name");
    font.number = r.i16();
    font.ascent = r.i8();
    font.capHeight = r.i8();
    font.xHeight = r.i8();
    font.descent = r.i8();
    const std::size_t glyphs = r.u16();
    const std::size_t points = r.u32();
    if (font.number <= 0) return bad("the font number is not positive");
    // These limits keep ascent positive and descent at least 0, so the text height that text.cpp
    // adds up from them is never negative.
    if (font.capHeight <= 0 || font.xHeight <= 0 || font.ascent < font.capHeight ||
        font.descent < 0) {
        return bad("the font's heights are impossible");
    }
    if (glyphs != GlyphCount) return bad("the font has " + std::to_string(glyphs) + " glyphs");
    // Compared by division first, so a huge point count cannot overflow.
    const std::size_t tableEnd = FontFixedSize + GlyphCount * GlyphRecordSize;
    // The length test has to come first, as the unsigned subtractions after it would wrap on a
    // shorter payload. At three bytes a point, 30 bytes past the tables fit 10 points, and 31 fit
    // no count.
    if (payload.size() < tableEnd || (payload.size() - tableEnd) % PointSize != 0 ||
        (payload.size() - tableEnd) / PointSize != points) {
        return bad("the payload's size does not fit its " + std::to_string(points) + " points");
    }
    struct Range {
        std::size_t first, count;
    };
    std::array<Range, GlyphCount> ranges{};
    for (std::size_t code = 0; code < GlyphCount; ++code) {
        ranges[code].first = r.u32();
        ranges[code].count = r.u16();
        font.glyphs[code].advance = r.u8();
        // Steps over the byte that the encoder writes as 0, so that the next record starts in the
        // right place; its value is not looked at.
        r.u8();
        // Subtracting instead of adding first and count avoids an overflow. Of 10 points, first 8
        // with count 2 passes and count 3 does not; first 10 with count 0 is a valid empty glyph.
        if (ranges[code].first > points || ranges[code].count > points - ranges[code].first) {
            return bad("glyph " + std::to_string(code) + " points outside the point table");
        }
    }
    const std::size_t pointsStart = r.pos;
    for (std::size_t code = 0; code < GlyphCount; ++code) {
        StrokeGlyph& g = font.glyphs[code];
        // Jumps to the glyph's own range, so glyphs need not store their points in code order.
        r.pos = pointsStart + ranges[code].first * PointSize;
        g.points.resize(ranges[code].count);
        for (std::size_t i = 0; i < ranges[code].count; ++i) {
            const std::uint8_t op = r.u8();
            if (op != OpMove && op != OpDraw) {
                return bad("glyph " + std::to_string(code) + " has an unknown pen command");
            }
            // drawStrokedChar starts its pen at the glyph's origin, so a leading draw would add a
            // line from there. A glyph without points never gets here and is valid.
            if (i == 0 && op != OpMove) {
                return bad("glyph " + std::to_string(code) + " draws before its first move");
            }
            g.points[i].draw = op == OpDraw;
            g.points[i].x = r.i8();
            g.points[i].y = r.i8();
        }
    }
    return result;
}

}  // namespace graphfiles
