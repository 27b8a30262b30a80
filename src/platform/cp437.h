// Code page 437: the one character set of the program, on screen and in files.
// Text is CP437 bytes everywhere inside; UTF-8 exists only at the edges (source
// literals, terminals, script files). Source literals become CP437 at compile
// time through the _cp suffix:  writeAt(3, 1, "DOMANDA NUMERO: "_cp, ...).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

// Unicode code point of every CP437 code; 1-31 and 127 are their glyphs (☺☻♥… ⌂).
inline constexpr std::array<char32_t, 256> Unicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0x00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 0x10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  //
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 0x20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  //
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 0x30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  //
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 0x40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  //
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 0x50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  //
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 0x60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  //
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 0x70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  //
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

inline constexpr int NoCode = -1;

// The CP437 code of a Unicode code point, or NoCode. Controls below 32 map to
// themselves (so do their glyphs); a few look-alikes are accepted too.
constexpr int fromUnicode(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int code = 1; code < 256; ++code) {
        if (Unicode[code] == cp) return code;
    }
    switch (cp) {
        case 0x03B2:
            return 0xE1;  // β shares the cell of ß
        case 0x03BC:
            return 0xE6;  // μ
        case 0x2126:
            return 0xEA;  // Ω ohm sign
        case 0x2211:
            return 0xE4;  // ∑
        case 0x2208:
            return 0xEE;  // ∈
        case 0x2205:
            return 0xED;  // ∅
        default:
            return NoCode;
    }
}

// Decodes one UTF-8 sequence starting at s[i]; advances i. Returns the code
// point, or Malformed for a malformed byte (i then moves on by one): a
// sequence cut short, a longer form than the character needs, a surrogate or
// a value beyond U+10FFFF is malformed.
inline constexpr char32_t Malformed = 0xFFFFFFFF;

constexpr char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    const int extra = (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return Malformed;
    }
    char32_t cp = extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return Malformed;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    const char32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return Malformed;
    }
    i += extra + 1;
    return cp;
}

// Runtime conversions. Characters with no CP437 code are dropped.
std::string fromUtf8(std::string_view utf8);
std::string toUtf8(std::string_view cp437Text);
// One CP437 code as UTF-8; code 0 shows as a blank.
std::string glyphUtf8(unsigned char code);
void appendUtf8(std::string& out, char32_t cp);

// Outside UTF-8 text (a value of the environment, a name typed, a piece of a
// file) made safe to echo on a terminal, so that nothing in it can move the
// cursor, change colours, retitle the terminal or write its clipboard: every
// character that prints stays as it is; a C0 control or DEL is written \x1b,
// a C1 control \u009b, a byte that is no UTF-8 \xe8 (a line break is
// \x0a, so a message stays on its line). With Backslash::Doubled a
// backslash is written \\, so that an echoed "\x41" cannot be taken for one
// of these.
enum class Backslash { AsItIs, Doubled };
std::string visibleUtf8(std::string_view text, Backslash backslash = Backslash::AsItIs);

namespace detail {
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
    constexpr std::string_view view() const { return {bytes, N - 1}; }
};

template <Utf8Literal L>
consteval std::size_t cp437Length() {
    std::size_t n = 0;
    for (std::size_t i = 0; i < L.view().size();) {
        if (fromUnicode(decodeUtf8(L.view(), i)) == NoCode) throw "character without a CP437 code";
        ++n;
    }
    return n;
}

template <Utf8Literal L>
struct Cp437Storage {
    static constexpr std::size_t size = cp437Length<L>();
    static constexpr std::array<char, size + 1> data = [] {
        std::array<char, size + 1> out{};
        std::size_t n = 0;
        for (std::size_t i = 0; i < L.view().size();) {
            out[n++] = static_cast<char>(fromUnicode(decodeUtf8(L.view(), i)));
        }
        return out;
    }();
};
}  // namespace detail

}  // namespace cp437

// "Programma "_cp is the literal's CP437 bytes, made once by the compiler.
template <cp437::detail::Utf8Literal L>
constexpr std::string_view operator""_cp() {
    using S = cp437::detail::Cp437Storage<L>;
    return {S::data.data(), S::size};
}
