#include "editor/text_ops.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <std::size_t N>
PString<N> make(const std::string& text) {
    PString<N> s;
    s.blank();
    s.assign(text);
    return s;
}

const std::string full255 = [] {
    std::string s;
    for (int i = 0; i < 255; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}();

struct InsertCase {
    std::string text;
    int pos;
    char ch;
    std::string expected;
    int expectedPos;
};

TEST(InsertChar, QuestionText) {
    const InsertCase cases[] = {
        {"", 1, 'x', "x", 2},
        {"abc", 1, 'x', "xabc", 2},
        {"abc", 2, 'x', "axbc", 3},
        {"abc", 4, 'x', "abcx", 5},
        {"abc", 9, 'x', "abcx", 10},  // a cursor beyond the end appends
        {"ab", 3, '\xBA', "ab\xBA", 4},
        // A full text: inserted inside, it loses its last character...
        {full255, 1, 'X', "X" + full255.substr(0, 254), 2},
        {full255, 255, 'X', full255.substr(0, 254) + "X", 256},
        // ...typed after its end, the character is lost but the cursor moves on.
        {full255, 256, 'X', full255, 257},
        {full255, 300, 'X', full255, 301},
    };
    for (const InsertCase& c : cases) {
        PString<255> text = make<255>(c.text);
        int pos = c.pos;
        insertChar(text, 255, c.ch, pos);
        EXPECT_EQ(text.str(), c.expected) << c.text.substr(0, 10) << " at " << c.pos;
        EXPECT_EQ(pos, c.expectedPos) << c.text.substr(0, 10) << " at " << c.pos;
    }
}

TEST(InsertChar, AnswerOfThirtyCharactersDropsItsLast) {
    const std::string thirty = "123456789012345678901234567890";
    PString<30> answer = make<30>(thirty);
    int pos = 11;
    insertChar(answer, 30, '#', pos);
    EXPECT_EQ(answer.str(), "1234567890#1234567890123456789");
    EXPECT_EQ(pos, 12);
    pos = 31;
    insertChar(answer, 30, '!', pos);
    EXPECT_EQ(answer.str(), "1234567890#1234567890123456789");
    EXPECT_EQ(pos, 32);
}

TEST(InsertChar, KeepsTheBytesBeyondTheLength) {
    PString<30> answer = make<30>("abcdef");
    answer.length = 2;  // "ab", with "cdef" left behind from a longer answer
    int pos = 1;
    insertChar(answer, 30, 'x', pos);
    EXPECT_EQ(answer.str(), "xab");
    EXPECT_EQ(std::string(answer.chars + 3, 3), "def");
}

struct DeleteCase {
    std::string text;
    int pos;
    std::string expected;
    int expectedPos;
};

TEST(DeletePrevChar, Table) {
    const DeleteCase cases[] = {
        {"abc", 4, "ab", 3},
        {"abc", 2, "bc", 1},
        {"abc", 3, "ac", 2},
        {"abc", 1, "abc", 0},  // nothing before the first position
        {"", 1, "", 0},
        {"abc", 7, "ab", 6},  // past the end: the last character goes
        {full255, 256, full255.substr(0, 254), 255},
        {full255, 270, full255.substr(0, 254), 269},
        {"a\xBA"
         "b",
         3, "ab", 2},
    };
    for (const DeleteCase& c : cases) {
        PString<255> text = make<255>(c.text);
        int pos = c.pos;
        deletePrevChar(text, pos);
        EXPECT_EQ(text.str(), c.expected) << c.text.substr(0, 10) << " at " << c.pos;
        EXPECT_EQ(pos, c.expectedPos) << c.text.substr(0, 10) << " at " << c.pos;
    }
}

struct WordCase {
    std::string text;
    int pos;
    int expected;
};

TEST(WordLeft, Table) {
    const WordCase cases[] = {
        {" abc", 5, 2},      // a blank and three letters: the first letter
        {"abc", 4, 1},       // only letters: position 1
        {"uno due", 8, 5},   // from the end onto "due"
        {"uno due", 5, 1},   // from the start of a word onto the previous one
        {"uno due", 6, 5},   // from inside a word onto its start
        {"uno, due", 6, 1},  // punctuation and blanks are skipped
        {"uno\xBA"
         "due",
         5, 1},                    // the line-break mark separates words
        {"caff\x8A latte", 6, 1},  // an accented letter separates too: "caff" starts at 1
        {"abc", 1, 1},
        {"", 1, 1},
        {"ab cd", 40, 4},  // a cursor beyond the end
        {"A1 b2", 6, 4},   // digits are word characters
    };
    for (const WordCase& c : cases) {
        const PString<255> text = make<255>(c.text);
        int pos = c.pos;
        wordLeft(text, pos);
        EXPECT_EQ(pos, c.expected) << "'" << c.text << "' from " << c.pos;
    }
}

TEST(WordRight, Table) {
    const WordCase cases[] = {
        {"uno due tre", 1, 5},
        {"uno due tre", 5, 9},
        {"uno due tre", 9, 11},  // the last word: its last character
        {"uno due tre", 11, 11},
        {"uno due tre", 12, 12},  // past the end: stays
        {"uno   due", 4, 7},
        {"uno!!", 1, 5},  // no next word: the field's last character
        {"", 1, 1},
        {full255, 255, 255},
        {full255, 280, 280},
    };
    for (const WordCase& c : cases) {
        const PString<255> text = make<255>(c.text);
        int pos = c.pos;
        wordRight(text, pos);
        EXPECT_EQ(pos, c.expected) << "'" << c.text.substr(0, 12) << "' from " << c.pos;
    }
}

TEST(WordRight, IgnoresStaleCharactersBeyondTheLength) {
    PString<30> answer = make<30>("ab  cdef");
    answer.length = 3;  // "ab ", the rest is left over from a longer answer
    int pos = 1;
    wordRight(answer, pos);
    EXPECT_EQ(pos, 3);
}

}  // namespace
