// The editing operations on one field of a question: the question text
// (255 characters) and the answers (30). Positions are 1-based; a cursor may
// stand one cell after the last character, or further past the end of a full
// text. Characters stored beyond a field's length are never read here: they
// count as separators and are kept as they are, like the rest of the record.
#pragma once

#include <algorithm>
#include <cstddef>

#include "list/pstring.h"

// Letters A-Z, a-z and the digits: everything else separates words.
inline bool isWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Before the character at pos; past the end it is appended unless the text
// already holds maxLength characters. A text that grows beyond maxLength loses
// its last character. pos moves on by one in every case.
template <std::size_t N>
void insertChar(PString<N>& text, std::size_t maxLength, char ch, int& pos) {
    maxLength = std::min(maxLength, N);
    const std::size_t length = text.size();
    if (pos >= 1 && static_cast<std::size_t>(pos) <= length) {
        const std::size_t at = static_cast<std::size_t>(pos) - 1;
        const std::size_t last = std::min(length + 1, maxLength);  // the new length
        std::copy_backward(text.chars + at, text.chars + last - 1, text.chars + last);
        text.chars[at] = ch;
        text.length = static_cast<std::uint8_t>(last);
    } else if (pos >= 1 && length < maxLength) {
        text.chars[length] = ch;
        text.length = static_cast<std::uint8_t>(length + 1);
    }
    ++pos;
}

// pos moves back by one; the character it then stands on goes. A cursor
// still past the end takes the last character; at position 0 nothing goes
// (the caller puts the cursor back on 1).
template <std::size_t N>
void deletePrevChar(PString<N>& text, int& pos) {
    --pos;
    const std::size_t length = text.size();
    if (pos < 1 || length == 0) return;
    const std::size_t gone = std::min(static_cast<std::size_t>(pos), length) - 1;
    std::copy(text.chars + gone + 1, text.chars + length, text.chars + gone);
    text.length = static_cast<std::uint8_t>(length - 1);
}

// On to the first character of the word at or before the cursor, or to 1.
template <std::size_t N>
void wordLeft(const PString<N>& text, int& pos) {
    const int length = static_cast<int>(text.size());
    const auto word = [&](int p) { return p >= 1 && p <= length && isWordChar(text.at(p)); };
    if (pos > 1) --pos;
    while (pos > 1 && !word(pos)) --pos;
    while (pos > 1 && word(pos - 1)) --pos;
}

// On to the first character of the next word, or to the last character of
// the field; never past it. A cursor already past the end stays.
template <std::size_t N>
void wordRight(const PString<N>& text, int& pos) {
    const int length = static_cast<int>(text.size());
    const auto word = [&](int p) { return p >= 1 && p <= length && isWordChar(text.at(p)); };
    while (pos < length && word(pos)) ++pos;
    while (pos < length && !word(pos)) ++pos;
}
