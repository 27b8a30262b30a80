/*
 * Cuts a quotation only between characters: a byte that does not decode counts as one character,
 * so the loop moves on even in malformed text.
 */
#include "tools/zamo_list/message_text.h"

#include "tools/zamo_list/source_text.h"

namespace zamolist {

std::string quotedStart(std::string_view piece) {
    std::size_t i = 0;
    for (std::size_t characters = 0; i < piece.size(); ++characters) {
        if (characters == MaxQuotedCharacters) return std::string(piece.substr(0, i)) + "…";
        char32_t cp = 0;
        if (!decodeUtf8(piece, i, cp)) ++i;
    }
    return std::string(piece);
}

}  // namespace zamolist
