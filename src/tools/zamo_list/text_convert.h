// Texts between the formats' UTF-8 and the question record's code page 437.
// A line break is '\n' in UTF-8 and the mark '║' (0xBA) in a question text;
// '║' itself also stands for a line break there, being the same byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "list/question_list.h"

namespace zamolist {

enum class FieldKind { QuestionText, Answer };

struct ConversionError {
    std::string message;     // Italian
    char32_t character = 0;  // the character at fault, if one
};

// UTF-8 (well formed) to CP437. Fails, naming the character, on one without
// a CP437 code, on a control character, on a line break in an answer; then
// on an empty text, more than MaxLineBreaks breaks, or more characters than
// the field holds (255, 30). Nothing is cut or replaced.
bool toCp437(std::string_view utf8, FieldKind kind, int answerNumber, std::string& out,
             ConversionError& error);

// CP437 to UTF-8: every code as its glyph, the mark as '\n' in a question
// text. Code 0 has no glyph: false.
bool toUtf8(std::string_view cp437Text, FieldKind kind, std::string& out);

// "U+2019"
std::string codePointName(char32_t cp);

}  // namespace zamolist
