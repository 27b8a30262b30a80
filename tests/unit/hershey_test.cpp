/*
 * Feeds Hershey font records to the reader from strings held in memory and checks the glyphs or
 * the error that come back. One test fixes how a record is decoded, the next shows that line
 * breaks in the data change nothing, and the last that a bad record fails with its line named.
 */
#include "tools/hershey.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using hershey::Point;

bool read(const std::string& text, std::vector<hershey::Glyph>& glyphs, std::string& error) {
    std::istringstream in(text);
    return hershey::readJhf(in, glyphs, error);
}

// '!' of the simplex face: a stem, the pen lifted, then a dot.
const std::string Exclam = "  714  9MWRFRT RRYQZR[SZRY";

TEST(HersheyJhf, ReadsBoundsStrokesAndPenLifts) {
    std::vector<hershey::Glyph> glyphs;
    std::string error;
    ASSERT_TRUE(read("  699  1JZ\n" + Exclam + "\n", glyphs, error)) << error;
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].number, 699);
    // A coordinate is the letter's distance from 'R': J gives 74 - 82 = -8 and Z gives 90 - 82 =
    // 8.
    EXPECT_EQ(glyphs[0].left, -8);
    EXPECT_EQ(glyphs[0].right, 8);
    EXPECT_TRUE(glyphs[0].strokes.empty());
    const hershey::Glyph& g = glyphs[1];
    EXPECT_EQ(g.left, -5);
    EXPECT_EQ(g.right, 5);
    // The count of 9 takes in the bounds pair MW and the pen lift " R", so 7 points remain, split
    // 2 and 5.
    ASSERT_EQ(g.strokes.size(), 2u);
    EXPECT_EQ(g.strokes[0], (std::vector<Point>{{0, -12}, {0, 2}}));
    EXPECT_EQ(g.strokes[1], (std::vector<Point>{{0, 7}, {-1, 8}, {0, 9}, {1, 8}, {0, 7}}));
}

TEST(HersheyJhf, ARecordMayGoOnOverSeveralLines) {
    // Broken at every place, including between the blank and the R of a pen
    // lift, and with DOS line ends: always the same glyph.
    std::vector<hershey::Glyph> whole;
    std::string error;
    ASSERT_TRUE(read(Exclam + "\n", whole, error));
    // The number and count fill the first 8 columns, so every cut falls in the coordinate pairs,
    // also between the two letters of one.
    for (std::size_t cut = 8; cut < Exclam.size(); ++cut) {
        for (const char* end : {"\n", "\r\n"}) {
            const std::string text =
                Exclam.substr(0, cut) + end + Exclam.substr(cut) + end + "  699  1JZ" + end;
            std::vector<hershey::Glyph> glyphs;
            ASSERT_TRUE(read(text, glyphs, error)) << "cut " << cut << ": " << error;
            ASSERT_EQ(glyphs.size(), 2u) << cut;
            EXPECT_EQ(glyphs[0].strokes, whole[0].strokes) << "cut " << cut;
            // Record 699 is found only if the broken glyph took exactly its own pairs.
            EXPECT_EQ(glyphs[1].number, 699);
        }
    }
}

TEST(HersheyJhf, MalformedRecordsAreRefusedNamingTheirLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"ends inside a glyph", "  699  1JZ\n  714  9MWRFRT RRYQZ\n", "line 2"},
        {"more data than its count", "  699  1JZRF\n", "line 1"},
        {"no vertex count", "  699\n", "line 1"},
        {"count not a number", "  699 x1JZ\n", "line 1"},
        {"control character as a coordinate", "  699  2JZ\tF\n", "line 1"},
    };
    for (const Case& c : cases) {
        std::vector<hershey::Glyph> glyphs;
        std::string error;
        EXPECT_FALSE(read(c.text, glyphs, error)) << c.what;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
