#include "tools/zamo_list/text_convert.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/plain_forms.h"
#include "tools/zamo_list/source_text.h"

namespace zamolist {

std::string codePointName(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

namespace {

// True for a character whose plain form is nothing or a blank: quoted in a message it could not be
// made out, so its code is shown instead.
bool unseen(char32_t cp) {
    const auto plain = cp437::plainForm(cp);
    return plain && (plain->empty() || *plain == " ");
}

}  // namespace

std::string plainCharacter(char32_t cp) {
    if (unseen(cp)) return codePointName(cp);
    std::string s;
    cp437::appendUtf8(s, cp);
    return s;
}

std::string shownCharacter(char32_t cp) {
    return unseen(cp) ? codePointName(cp) : "\"" + plainCharacter(cp) + "\"";
}

bool toCp437Characters(std::string_view utf8, FieldKind kind, int answerNumber, bool strict,
                       std::string& out, ConversionError& error, Replacements& replaced) {
    out.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        if (!decodeUtf8(utf8, i, cp)) {
            error = {"testo non in UTF-8", 0};
            return false;
        }
        if (cp == U'\n') {
            if (kind == FieldKind::Answer) {
                error = {"la risposta " + std::to_string(answerNumber) +
                             " va a capo: una risposta sta su una riga sola",
                         0};
                return false;
            }
            out += LineBreakMark;
            continue;
        }
        if (cp < 0x20 || cp == 0x7F) {
            error = {"carattere di controllo " + codePointName(cp) + " non ammesso", cp};
            return false;
        }
        // A character of CP437's own (the non-breaking blank 255 among them,
        // which keeps two words on one line) stays itself.
        const int code = cp437::fromUnicode(cp);
        if (code != cp437::NoCode) {
            out += static_cast<char>(code);
            continue;
        }
        const auto plain = strict ? std::nullopt : cp437::plainForm(cp);
        if (!plain) {
            error = {"il carattere " + shownCharacter(cp) + " (" + codePointName(cp) +
                         ") non ha un codice nella code page 437",
                     cp};
            return false;
        }
        out += *plain;  // plain ASCII: its own CP437 codes
        ++replaced[cp];
    }
    return true;
}

bool checkField(std::string_view cp437Text, FieldKind kind, int answerNumber,
                ConversionError& error) {
    const std::string number = std::to_string(answerNumber);
    if (cp437Text.empty()) {
        error = {kind == FieldKind::QuestionText ? "manca il testo della domanda"
                                                 : "manca la risposta " + number};
        return false;
    }
    const std::size_t capacity = kind == FieldKind::QuestionText ? 255 : 30;
    // One byte is one character here, and line-break marks count too: a question of 255 bytes
    // passes, 256 fails.
    if (cp437Text.size() > capacity) {
        const std::string count =
            std::to_string(cp437Text.size()) + " caratteri, al massimo " + std::to_string(capacity);
        error = {kind == FieldKind::QuestionText
                     ? "il testo della domanda è troppo lungo: " + count
                     : "la risposta " + number + " è troppo lunga: " + count};
        return false;
    }
    if (kind == FieldKind::QuestionText) {
        const int breaks = countChar(cp437Text, LineBreakMark);
        if (breaks > MaxLineBreaks) {
            error = {"il testo della domanda va a capo " + std::to_string(breaks) +
                     " volte, al massimo " + std::to_string(MaxLineBreaks)};
            return false;
        }
    }
    return true;
}

bool toUtf8(std::string_view cp437Text, FieldKind kind, std::string& out) {
    out.clear();
    for (const char c : cp437Text) {
        const auto code = static_cast<unsigned char>(c);
        if (code == 0) return false;
        if (kind == FieldKind::QuestionText && c == LineBreakMark) {
            out += '\n';
        } else {
            cp437::appendUtf8(out, cp437::Unicode[code]);
        }
    }
    return true;
}

}  // namespace zamolist
