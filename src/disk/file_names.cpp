/*
 * Checks a typed name character by character after an optional drive prefix.
 */
#include <string>

#include "disk/save_list.h"
#include "ui/text.h"

namespace {

// ! # $ % & ' ( ) - 0-9 @ A-Z ^ _ { }
bool nameCharAccepted(unsigned char c) {
    return c == 0x21 || (c >= 0x23 && c <= 0x29) || c == 0x2D || (c >= 0x30 && c <= 0x39) ||
           (c >= 0x40 && c <= 0x5A) || c == 0x5E || c == 0x5F || c == 0x7B || c == 0x7D;
}

}  // namespace

NameCheck checkFileName(std::string_view typed) {
    if (typed.size() > 10) return NameCheck::TooLong;
    // Upper case first, because the accepted set has no lower-case letters.
    const std::string name = upCase(typed);
    std::size_t from = 0;
    if (name.size() >= 2 && name[1] == ':') {
        if (name[0] < 'A' || name[0] > 'Z') return NameCheck::Refused;
        from = 2;
    }
    // A dot is not in the set, so an extension is refused, as is a colon anywhere but in second
    // place. An empty text or a bare "C:" has nothing to refuse and is accepted.
    for (std::size_t i = from; i < name.size(); ++i) {
        if (!nameCharAccepted(static_cast<unsigned char>(name[i]))) return NameCheck::Refused;
    }
    return NameCheck::Accepted;
}
