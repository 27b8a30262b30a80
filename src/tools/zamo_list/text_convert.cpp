#include "tools/zamo_list/text_convert.h"

#include <cstdio>

#include "platform/cp437.h"
#include "tools/zamo_list/source_text.h"

namespace zamolist {
namespace {

std::string quoted(char32_t cp) {
    std::string s = "\"";
    cp437::appendUtf8(s, cp);
    return s + "\"";
}

}  // namespace

std::string codePointName(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

bool toCp437(std::string_view utf8, FieldKind kind, int answerNumber, std::string& out,
             ConversionError& error) {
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
        const int code = cp437::fromUnicode(cp);
        if (code == cp437::kNoCode) {
            error = {"il carattere " + quoted(cp) + " (" + codePointName(cp) +
                         ") non ha un codice nella code page 437",
                     cp};
            return false;
        }
        out += static_cast<char>(code);
    }
    if (out.empty()) {
        error = {kind == FieldKind::QuestionText
                     ? "manca il testo della domanda"
                     : "manca la risposta " + std::to_string(answerNumber)};
        return false;
    }
    const std::size_t capacity = kind == FieldKind::QuestionText ? 255 : 30;
    if (out.size() > capacity) {
        const std::string count =
            std::to_string(out.size()) + " caratteri, al massimo " + std::to_string(capacity);
        error = {kind == FieldKind::QuestionText
                     ? "il testo della domanda è troppo lungo: " + count
                     : "la risposta " + std::to_string(answerNumber) + " è troppo lunga: " + count};
        return false;
    }
    if (kind == FieldKind::QuestionText) {
        const int breaks = countChar(out, LineBreakMark);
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
            cp437::appendUtf8(out, cp437::kUnicode[code]);
        }
    }
    return true;
}

}  // namespace zamolist
