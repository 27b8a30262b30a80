/*
 * Escapes text byte by byte: 0x1B becomes the four characters \x1b, and a doubled backslash keeps
 * typed text distinct from escapes.
 */
#include "hosts/common/visible_text.h"

namespace hosts {

std::string visibleText(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so 0xE9 indexes Hex with 14, not a negative number.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        }
    }
    return out;
}

}  // namespace hosts
