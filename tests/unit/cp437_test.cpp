#include "platform/cp437.h"

#include <gtest/gtest.h>

TEST(Cp437, EveryCodeRoundTripsThroughUtf8) {
    for (int code = 1; code < 256; ++code) {
        const std::string one(1, static_cast<char>(code));
        EXPECT_EQ(cp437::fromUtf8(cp437::toUtf8(one)), one) << code;
    }
}

TEST(Cp437, LiteralsBecomeCp437AtCompileTime) {
    constexpr std::string_view frame = "╔═║◄≡è"_cp;
    static_assert(frame.size() == 6);
    EXPECT_EQ(frame, std::string_view("\xC9\xCD\xBA\x11\xF0\x8A", 6));
    EXPECT_EQ("Programma "_cp, "Programma ");
}

TEST(Cp437, GlyphsOfLowCodes) {
    EXPECT_EQ(cp437::toUtf8("\x01\x0f\x10\x11"), "☺☼►◄");
    EXPECT_EQ(cp437::glyphUtf8(0), " ");
}

TEST(Cp437, UnknownAndMalformedInputIsDropped) {
    EXPECT_EQ(cp437::fromUtf8("a€b"), "ab");
    EXPECT_EQ(cp437::fromUtf8("a\xC3"), "a");
    EXPECT_EQ(cp437::fromUtf8("\xFFz"), "z");
    EXPECT_EQ(cp437::fromUtf8("àèéìòù"), "\x85\x8A\x82\x8D\x95\x97");
}

// A sequence is one character or none: a longer form than the character
// needs (C0 AF is no "/"), a surrogate or a value beyond U+10FFFF is
// malformed, and decoding goes on at the next byte.
TEST(Cp437, OnlyWellFormedUtf8IsDecoded) {
    struct Case {
        std::string_view bytes;
        char32_t first;
    };
    for (const Case c :
         {Case{"/", U'/'}, Case{"\xC3\xA8", U'è'}, Case{"\xE2\x80\x99", U'’'},
          Case{"\xF0\x9F\x98\x80", U'\U0001F600'}, Case{"\xC0\xAF", cp437::Malformed},
          Case{"\xE0\x80\xAF", cp437::Malformed}, Case{"\xED\xA0\x80", cp437::Malformed},
          Case{"\xF4\x90\x80\x80", cp437::Malformed}, Case{"\xE2\x80", cp437::Malformed}}) {
        std::size_t i = 0;
        EXPECT_EQ(cp437::decodeUtf8(c.bytes, i), c.first) << testing::PrintToString(c.bytes);
        EXPECT_EQ(i, c.first == cp437::Malformed ? 1 : c.bytes.size());
    }
    EXPECT_EQ(cp437::fromUtf8("\xC0\xAF"
                              "a"),
              "a");
}
