/*
 * Checks that unscramble gives back what scramble stored, for all 256 byte values at seven
 * different shifts, and that the stored credit line and the three panel lines come out printable
 * and at their fixed lengths. A line number past the third gives an empty text.
 */
#include "shell/credit_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(CreditTexts, ScramblingIsUndoneForEveryCodeAndShift) {
    std::string every;
    for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
    for (const int shift : {0, 1, 5, 7, 11, 200, 255}) {
        const std::vector<std::uint8_t> stored = scramble(every, shift);
        EXPECT_EQ(unscramble(stored, shift), every) << shift;
    }
}

TEST(CreditTexts, StoredTextsComeOutReadableAtTheirLengths) {
    const std::string credit = creditLine();
    EXPECT_EQ(credit.size(), 17u);
    for (const char c : credit) EXPECT_TRUE(c == ' ' || (c >= 'A' && c <= 'Z')) << credit;
    const std::size_t lengths[] = {23, 10, 15};
    for (int line = 1; line <= 3; ++line) {
        const std::string text = panelLine(line);
        EXPECT_EQ(text.size(), lengths[line - 1]) << line;
        for (const char c : text) EXPECT_TRUE(c >= ' ' && c <= '~') << text;
    }
    EXPECT_EQ(panelLine(4), "");
}

}  // namespace
