#include "classroom/registro/name_match.h"

namespace classroom::registro {
namespace {

// A CP437 letter as its plain lower-case letter, or the byte itself.
char plainLower(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    switch (c) {
        case 0x80:  // Ç
        case 0x87:  // ç
            return 'c';
        case 0x81:  // ü
        case 0x96:  // û
        case 0x97:  // ù
        case 0x9A:  // Ü
        case 0xA3:  // ú
            return 'u';
        case 0x82:  // é
        case 0x88:  // ê
        case 0x89:  // ë
        case 0x8A:  // è
        case 0x90:  // É
            return 'e';
        case 0x83:  // â
        case 0x84:  // ä
        case 0x85:  // à
        case 0x86:  // å
        case 0x8E:  // Ä
        case 0x8F:  // Å
        case 0xA0:  // á
            return 'a';
        case 0x8B:  // ï
        case 0x8C:  // î
        case 0x8D:  // ì
        case 0xA1:  // í
            return 'i';
        case 0x93:  // ô
        case 0x94:  // ö
        case 0x95:  // ò
        case 0x99:  // Ö
        case 0xA2:  // ó
            return 'o';
        case 0x98:  // ÿ
            return 'y';
        case 0xA4:  // ñ
        case 0xA5:  // Ñ
            return 'n';
        case 0x92:  // Æ
            return static_cast<char>(0x91);
        default:
            return static_cast<char>(c);
    }
}

bool isVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

bool isAccentMark(char c) {
    return c == '\'' || c == '`';
}

}  // namespace

std::string nameKey(std::string_view cp437Name) {
    std::string key;
    for (std::size_t i = 0; i < cp437Name.size(); ++i) {
        const char c = plainLower(static_cast<unsigned char>(cp437Name[i]));
        const bool wordEnds = i + 1 == cp437Name.size() || cp437Name[i + 1] == ' ';
        if (isAccentMark(c) && wordEnds && !key.empty() && isVowel(key.back())) continue;
        key += c;
    }
    return key;
}

bool sameNameLoosely(std::string_view a, std::string_view b) {
    return nameKey(a) == nameKey(b);
}

std::optional<std::size_t> matchName(const std::vector<std::string>& names,
                                     std::string_view typed) {
    const std::string key = nameKey(typed);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (nameKey(names[i]) == key) return i;
    }
    return std::nullopt;
}

}  // namespace classroom::registro
