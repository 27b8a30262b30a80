/*
 * Walks text one UTF-8 character at a time to make it fit for a message, either escaping what a
 * terminal would act on or cutting after a set number of characters.
 */
#include "tools/zamo_list/message_text.h"

#include <cstdio>

#include "tools/zamo_list/source_text.h"

namespace zamolist {

std::string visible(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char escape[8];
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        char32_t cp = 0;
        if (!decodeUtf8(text, i, cp)) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[i]));
            out += escape;
            // A failed decode leaves i where it was, so one byte is stepped over by hand; without
            // this the loop would never end.
            ++i;
        } else if (cp < 0x20 || cp == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(cp));
            out += escape;
        } else if (cp >= 0x80 && cp <= 0x9F) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(cp));
            out += escape;
        } else {
            out.append(text, start, i - start);
        }
    }
    return out;
}

std::string quotedStart(std::string_view piece) {
    std::size_t i = 0;
    for (std::size_t characters = 0; i < piece.size(); ++characters) {
        // Tested only while text remains: exactly 60 characters come back whole, 61 are cut.
        if (characters == MaxQuotedCharacters) return std::string(piece.substr(0, i)) + "…";
        char32_t cp = 0;
        if (!decodeUtf8(piece, i, cp)) ++i;
    }
    return std::string(piece);
}

}  // namespace zamolist
