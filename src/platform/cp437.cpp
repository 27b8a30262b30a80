/*
 * Converts text between UTF-8 and CP437 bytes at run time, and spells out the control characters
 * of outside text. Decoding rests on decodeUtf8 and fromUnicode, encoding on the Unicode table and
 * appendUtf8. The loops over UTF-8 have no increment of their own: decodeUtf8 moves the index by
 * at least one byte, so they end on malformed input too.
 */
#include "platform/cp437.h"

#include <cstdio>

namespace cp437 {

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // The lead byte's high bits announce the length and the following byte carries six bits:
        // U+00E9 gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const int code = fromUnicode(decodeUtf8(utf8, i));
        // Malformed has no code either, so a broken byte is dropped like an unmappable character.
        if (code != NoCode) out += static_cast<char>(code);
    }
    return out;
}

std::string glyphUtf8(unsigned char code) {
    std::string out;
    appendUtf8(out, code == 0 ? U' ' : Unicode[code]);
    return out;
}

std::string toUtf8(std::string_view cp437Text) {
    std::string out;
    for (const char c : cp437Text) out += glyphUtf8(static_cast<unsigned char>(c));
    return out;
}

std::string visibleUtf8(std::string_view text, Backslash backslash) {
    std::string out;
    out.reserve(text.size());
    char escape[8];
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t cp = decodeUtf8(text, i);
        if (cp == Malformed) {
            std::snprintf(escape, sizeof escape, "\\x%02x",
                          static_cast<unsigned char>(text[start]));
            out += escape;
        } else if (cp < 0x20 || cp == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(cp));
            out += escape;
        } else if (cp >= 0x80 && cp <= 0x9F) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(cp));
            out += escape;
        } else if (cp == '\\' && backslash == Backslash::Doubled) {
            out += "\\\\";
        } else {
            out.append(text, start, i - start);
        }
    }
    return out;
}

}  // namespace cp437
