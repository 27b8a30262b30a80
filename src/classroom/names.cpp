/*
 * Turns the text a pupil typed into the CP437 name the game keeps, and compares such names without
 * regard to case. readPupilName decodes one code point at a time, trims and joins blanks, and
 * hands back a result just when the whole text passes. sameName and nameKey work on names already
 * in CP437 and share foldCase, so that they agree on which names are equal.
 */
#include "classroom/names.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/plain_forms.h"

namespace classroom {
namespace {

// A letter in lower case, for the CP437 letters that have both cases.
unsigned char foldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
    switch (c) {
        case 0x80:
            return 0x87;  // Ç ç
        case 0x8E:
            return 0x84;  // Ä ä
        case 0x8F:
            return 0x86;  // Å å
        case 0x90:
            return 0x82;  // É é
        case 0x92:
            return 0x91;  // Æ æ
        case 0x99:
            return 0x94;  // Ö ö
        case 0x9A:
            return 0x81;  // Ü ü
        case 0xA5:
            return 0xA4;  // Ñ ñ
        default:
            return c;
    }
}

bool isBlank(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0xA0;
}

}  // namespace

NameProblem readPupilName(std::string_view utf8, std::string& name) {
    std::string out;
    bool blankPending = false;
    // The loop has no step of its own: decodeUtf8 moves i on.
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = cp437::decodeUtf8(utf8, i);
        if (cp == cp437::Malformed) return NameProblem::BadCharacter;
        if (isBlank(cp)) {
            // A blank is noted here and written when a visible piece follows, so "  Anna  B "
            // becomes "Anna B".
            blankPending = !out.empty();
            continue;
        }
        // Tab and the no-break space were taken as blanks above, so they do not end here with the
        // other controls.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return NameProblem::BadCharacter;
        std::string piece;
        if (const int code = cp437::fromUnicode(cp); code != cp437::NoCode) {
            piece = std::string(1, static_cast<char>(code));
        } else if (const std::optional<std::string_view> plain = cp437::plainForm(cp)) {
            piece = std::string(*plain);
        } else {
            return NameProblem::BadCharacter;
        }
        if (piece.empty()) continue;  // a zero-width space, a soft hyphen
        if (blankPending) out += ' ';
        blankPending = false;
        out += piece;
        // The limit counts CP437 bytes after conversion, with a plain form of several letters
        // counted in full.
        if (out.size() > MaxNameLength) return NameProblem::TooLong;
    }
    if (out.empty()) return NameProblem::Empty;
    // On a refusal the caller's name is left as it was.
    name = out;
    return NameProblem::None;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(static_cast<unsigned char>(a[i])) !=
            foldCase(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string nameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = static_cast<char>(foldCase(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace classroom
