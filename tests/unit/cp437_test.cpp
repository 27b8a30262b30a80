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
