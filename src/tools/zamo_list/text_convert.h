// Texts between the formats' UTF-8 and the question record's code page 437.
// A line break is '\n' in UTF-8 and the mark '║' (0xBA) in a question text;
// '║' itself also stands for a line break there, being the same byte.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "list/question_list.h"

namespace zamolist {

enum class FieldKind { QuestionText, Answer };

struct ConversionError {
    std::string message;     // Italian
    char32_t character = 0;  // the character at fault, if one
};

// The characters that took their plain forms, and how often each.
using Replacements = std::map<char32_t, int>;

// UTF-8 (well formed) to CP437, character by character. A character without
// a CP437 code takes its usual plain form (’ → ', … → ..., È → E', € → EUR)
// and is counted in replaced; with strict, or without a plain form, it fails,
// naming the character. A control character fails, and so does a line break
// in an answer.
bool toCp437Characters(std::string_view utf8, FieldKind kind, int answerNumber, bool strict,
                       std::string& out, ConversionError& error, Replacements& replaced);

// The record's rules for a field already in CP437: not empty, no more
// characters than the field holds (255, 30), a text with at most
// MaxLineBreaks breaks. Nothing is ever cut.
bool checkField(std::string_view cp437Text, FieldKind kind, int answerNumber,
                ConversionError& error);

// CP437 to UTF-8: every code as its glyph, the mark as '\n' in a question
// text. Code 0 has no glyph: false.
bool toUtf8(std::string_view cp437Text, FieldKind kind, std::string& out);

// "U+2019"
std::string codePointName(char32_t cp);
// What a message shows of a character: itself (’), or its code point's name
// where it would not be seen (a blank of another width, a character of no
// width); shownCharacter puts the character itself in quotes ("’").
std::string plainCharacter(char32_t cp);
std::string shownCharacter(char32_t cp);

}  // namespace zamolist
