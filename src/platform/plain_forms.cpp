#include "platform/plain_forms.h"

#include <algorithm>
#include <array>

namespace cp437 {
namespace {

struct PlainForm {
    char32_t cp;
    std::string_view plain;
};

// Sorted by code point.
// clang-format off
constexpr std::array PlainForms = {
    PlainForm{0x00A0, " "},    // no-break space
    PlainForm{0x00A9, "(c)"},  // ©
    PlainForm{0x00AD, ""},     // soft hyphen
    PlainForm{0x00AE, "(R)"},  // ®
    PlainForm{0x00B4, "'"},    // ´ acute accent, typed as an apostrophe
    PlainForm{0x00BE, "3/4"},  // ¾
    PlainForm{0x00C0, "A'"},   // À
    PlainForm{0x00C1, "A'"},   // Á
    PlainForm{0x00C2, "A"},    // Â
    PlainForm{0x00C3, "A"},    // Ã
    PlainForm{0x00C8, "E'"},   // È
    PlainForm{0x00CA, "E"},    // Ê
    PlainForm{0x00CB, "E"},    // Ë
    PlainForm{0x00CC, "I'"},   // Ì
    PlainForm{0x00CD, "I'"},   // Í
    PlainForm{0x00CE, "I"},    // Î
    PlainForm{0x00CF, "I"},    // Ï
    PlainForm{0x00D2, "O'"},   // Ò
    PlainForm{0x00D3, "O'"},   // Ó
    PlainForm{0x00D4, "O"},    // Ô
    PlainForm{0x00D5, "O"},    // Õ
    PlainForm{0x00D7, "x"},    // ×
    PlainForm{0x00D9, "U'"},   // Ù
    PlainForm{0x00DA, "U'"},   // Ú
    PlainForm{0x00DB, "U"},    // Û
    PlainForm{0x0152, "OE"},   // Œ
    PlainForm{0x0153, "oe"},   // œ
    PlainForm{0x02BC, "'"},    // ʼ modifier letter apostrophe
    PlainForm{0x2002, " "},    // en space
    PlainForm{0x2003, " "},    // em space
    PlainForm{0x2004, " "},    // three-per-em space
    PlainForm{0x2005, " "},    // four-per-em space
    PlainForm{0x2006, " "},    // six-per-em space
    PlainForm{0x2007, " "},    // figure space
    PlainForm{0x2008, " "},    // punctuation space
    PlainForm{0x2009, " "},    // thin space
    PlainForm{0x200A, " "},    // hair space
    PlainForm{0x200B, ""},     // zero-width space
    PlainForm{0x2010, "-"},    // hyphen
    PlainForm{0x2011, "-"},    // non-breaking hyphen
    PlainForm{0x2012, "-"},    // figure dash
    PlainForm{0x2013, "-"},    // – en dash
    PlainForm{0x2014, "-"},    // — em dash
    PlainForm{0x2015, "-"},    // horizontal bar
    PlainForm{0x2018, "'"},    // ‘
    PlainForm{0x2019, "'"},    // ’
    PlainForm{0x201A, "'"},    // ‚
    PlainForm{0x201B, "'"},    // ‛
    PlainForm{0x201C, "\""},   // “
    PlainForm{0x201D, "\""},   // ”
    PlainForm{0x201E, "\""},   // „
    PlainForm{0x201F, "\""},   // ‟
    PlainForm{0x2022, "-"},    // • bullet
    PlainForm{0x2026, "..."},  // …
    PlainForm{0x202F, " "},    // narrow no-break space
    PlainForm{0x2032, "'"},    // ′ prime
    PlainForm{0x2033, "\""},   // ″ double prime
    PlainForm{0x2039, "<"},    // ‹
    PlainForm{0x203A, ">"},    // ›
    PlainForm{0x2044, "/"},    // ⁄ fraction slash
    PlainForm{0x2060, ""},     // word joiner
    PlainForm{0x20AC, "EUR"},  // €
    PlainForm{0x2122, "(TM)"}, // ™
    PlainForm{0x2212, "-"},    // − minus sign
    PlainForm{0xFB01, "fi"},   // ﬁ
    PlainForm{0xFB02, "fl"},   // ﬂ
    PlainForm{0xFEFF, ""},     // zero-width no-break space (a byte order mark)
};
// clang-format on

constexpr bool sortedByCodePoint() {
    for (std::size_t i = 1; i < PlainForms.size(); ++i) {
        if (PlainForms[i - 1].cp >= PlainForms[i].cp) return false;
    }
    return true;
}
static_assert(sortedByCodePoint(), "the plain forms are looked up by bisection");

}  // namespace

std::optional<std::string_view> plainForm(char32_t cp) {
    const auto it = std::lower_bound(PlainForms.begin(), PlainForms.end(), cp,
                                     [](const PlainForm& f, char32_t c) { return f.cp < c; });
    if (it == PlainForms.end() || it->cp != cp) return std::nullopt;
    return it->plain;
}

}  // namespace cp437
