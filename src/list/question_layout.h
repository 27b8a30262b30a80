// Where the game writes a question and its answers, in the pixels of each
// adapter's screen: the virtual columns and rows of the question box and the
// answer box, the size of the question font per adapter, and from these how
// many characters a line of a question or an answer may have and still stand
// inside its box. The game screen draws with these figures, and the tools
// that prepare question texts measure with them, so the two cannot part.
// Pure arithmetic: nothing here draws.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace gamelayout {

// A game screen: the mode's largest pixel column and row, and the size of the
// 8×8 bitmap font the question and its answers are written in (text style 3).
struct AdapterScreen {
    std::string_view name;
    int maxX = 0;
    int maxY = 0;
    int questionFontSize = 0;
};

// In the order of the game's style table: CGA, Hercules, AT&T 400, VGA.
inline constexpr std::array<AdapterScreen, 4> Adapters = {{
    {"CGA", 639, 199, 0},
    {"Hercules", 719, 347, 0},
    {"AT&T", 639, 399, 1},
    {"VGA", 639, 479, 2},
}};

// The bitmap font draws a glyph of 8 × 8 pixels size times (size 0 as 1).
inline constexpr int BitmapGlyphPixels = 8;
constexpr int glyphPixels(int fontSize) {
    return BitmapGlyphPixels * (fontSize == 0 ? 1 : fontSize);
}

// The virtual screen: columns 1..80 from the left, rows 1..25 from the bottom.
inline int pixelX(double v, int maxX) {
    return static_cast<int>(std::lround((v - 1.0) / (80.0 - 1.0) * maxX));
}
inline int pixelY(double v, int maxY) {
    return maxY - static_cast<int>(std::lround((v - 1.0) / (25.0 - 1.0) * maxY));
}

// The question box (its inner outline) and the answer box, in virtual units.
inline constexpr double QuestionBoxLeft = 3, QuestionBoxRight = 78;
inline constexpr double QuestionBoxTop = 19, QuestionBoxBottom = 9;
inline constexpr double AnswerBoxLeft = 4, AnswerBoxRight = 54;
inline constexpr double AnswerBoxTop = 7, AnswerBoxBottom = 3;
// Each answer's ")" begins at this column, its two-place number before it.
inline constexpr double AnswerColumn = 7;
inline constexpr int AnswerLabelChars = 2;  // " 1"
inline constexpr std::string_view AnswerSeparator = ") ";

// The characters a line of a question text may have on this screen and lie
// between the question box's outlines. Lines are centred on the whole screen
// width, and a line that ends with a line-break mark is centred with the mark
// counted in its width (closingMark), so it stands half a glyph further left.
inline int questionLineCapacity(const AdapterScreen& a, bool closingMark) {
    const int glyph = glyphPixels(a.questionFontSize);
    const int inside = pixelX(QuestionBoxLeft, a.maxX) + 1;
    const int insideEnd = pixelX(QuestionBoxRight, a.maxX) - 1;
    int chars = 0;
    for (int n = 1;; ++n) {
        const int width = (n + (closingMark ? 1 : 0)) * glyph;
        const int x = std::max(0, (a.maxX - width) / 2);
        if (x < inside || x + n * glyph - 1 > insideEnd) return chars;
        chars = n;
    }
}

// The characters an answer may have on this screen and end inside the answer
// box: it is written after its number and ") " from the number's place, left
// of the answer column.
inline int answerCapacity(const AdapterScreen& a) {
    const int glyph = glyphPixels(a.questionFontSize);
    const int start = pixelX(AnswerColumn, a.maxX) - AnswerLabelChars * glyph;
    const int insideEnd = pixelX(AnswerBoxRight, a.maxX) - 1;
    const int room = insideEnd + 1 - start;
    return room / glyph - AnswerLabelChars - static_cast<int>(AnswerSeparator.size());
}

// The narrowest of the four screens decides what fits everywhere.
inline int narrowestQuestionLine(bool closingMark) {
    int chars = 1 << 30;
    for (const AdapterScreen& a : Adapters)
        chars = std::min(chars, questionLineCapacity(a, closingMark));
    return chars;
}

}  // namespace gamelayout
