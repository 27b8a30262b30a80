/*
 * Draws the play screen and keeps its panels up to date in any of the supported graphics modes.
 * Positions pass through toScreenX and toScreenY, which scale them to the window drawGameScreen
 * stores after starting graphics mode, so that function has to run before the others place
 * anything. Text sizes come from one table, looked up by style code and the current graphDriver.
 * The panel updates narrow the viewport to one box, clear it and go back to the whole screen,
 * because viewport coordinates are relative to its corner.
 */
#include "game/game_screen.h"

#include <array>
#include <cmath>

#include "game/game.h"
#include "list/question_layout.h"
#include "platform/clock.h"
#include "platform/graph/graph.h"
#include "ui/colours.h"

namespace {

struct ScreenWindow {
    int right = 639;
    int bottom = 479;
};
ScreenWindow window;

// Sizes by adapter: CGA, Hercules, AT&T 400, VGA.
struct StyleRow {
    int font;
    std::array<int, 4> sizes;
};
// The question's font is the one the texts' layout is measured with.
constexpr std::array<int, 4> questionFontSizes() {
    // Relies on gamelayout::Adapters listing the adapters in the same order as the columns of
    // Styles; a different order there would give an adapter another one's size.
    std::array<int, 4> sizes{};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        sizes[i] = gamelayout::Adapters[i].questionFontSize;
    }
    return sizes;
}
// Style code c is row c - 1, and adapterColumn picks the size: code 6 on VGA is row 5, column 3,
// the sans serif font at size 7. A new row goes at the end, since callers pass the codes as plain
// numbers.
constexpr std::array<StyleRow, 10> Styles = {{
    {graph::SansSerifFont, {4, 0, 6, 7}},       // 1 the "ZAMO" logo
    {graph::SmallFont, {9, 0, 10, 10}},         // 2 the score
    {graph::DefaultFont, questionFontSizes()},  // 3 question text and answers
    {graph::SmallFont, {4, 0, 5, 5}},           // 4 the question counters
    {graph::GothicFont, {5, 0, 8, 9}},          // 5 the chosen answer's digit
    {graph::SansSerifFont, {3, 0, 6, 7}},       // 6 the countdown
    {graph::SmallFont, {7, 0, 8, 7}},           // 7 "FUORI" "TEMPO"
    {graph::SmallFont, {7, 0, 9, 8}},           // 8 "GAME" "OVER"
    {graph::SansSerifFont, {5, 0, 6, 6}},       // 9 "OK"
    {graph::SansSerifFont, {3, 0, 4, 4}},       // 10 "ERR" "ORE"
}};

// The driver codes are not consecutive, so they are mapped to columns by hand; -1 tells textStyle
// that the driver has no column.
int adapterColumn(int driver) {
    switch (driver) {
        case graph::Cga:
            return 0;
        case graph::HercMono:
            return 1;
        case graph::Att400:
            return 2;
        case graph::Vga:
            return 3;
        default:
            return -1;
    }
}

// A number right-aligned in three places.
std::string field3(int n) {
    // 7 becomes two blanks and "7", so the counters stay in line; a number of four digits or more
    // is left whole and runs wider.
    std::string digits = std::to_string(n);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
    return digits;
}

void wholeScreenViewPort() {
    graph::setViewPort(0, 0, graph::getMaxX(), graph::getMaxY(), true);
}

}  // namespace

void setScreenWindow(int maxX, int maxY) {
    window = {maxX, maxY};
}

int toScreenX(double v) {
    return gamelayout::pixelX(v, window.right);
}

int toScreenY(double v) {
    return gamelayout::pixelY(v, window.bottom);
}

TextStyle textStyle(int code, int driver) {
    // Checked before the lookup, since code 0 would index row -1.
    if (code < 1 || code > static_cast<int>(Styles.size())) return {graph::DefaultFont, 0};
    const StyleRow& row = Styles[code - 1];
    const int column = adapterColumn(driver);
    return {row.font, column < 0 ? 0 : row.sizes[column]};
}

void applyTextStyle(int code) {
    const TextStyle style = textStyle(code, graphDriver);
    graph::setTextStyle(style.font, graph::HorizDir, style.size);
}

// Selecting a stroked font makes the library load it, and graphResult then tells whether that
// worked. The built-in 8×8 font needs no file and is skipped. The last font tried stays selected,
// so callers set their own style afterwards.
int loadGameFonts() {
    for (const StyleRow& row : Styles) {
        if (row.font == graph::DefaultFont) continue;
        graph::setTextStyle(row.font, graph::HorizDir, 0);
        if (const int result = graph::graphResult(); result != graph::GrOk) return result;
    }
    return graph::GrOk;
}

void drawGameScreen() {
    graph::initGraph(graphDriver, graphMode, "");
    const int maxX = graph::getMaxX();
    const int maxY = graph::getMaxY();
    // Must come before the first toScreenX or toScreenY below, or the drawing would be scaled to
    // the previous mode's window.
    setScreenWindow(maxX, maxY);
    wholeScreenViewPort();
    graph::clearDevice();
    graph::Palette palette;
    palette.size = 4;
    palette.colours[0] = 0;
    palette.colours[1] = charColour1;
    palette.colours[2] = charColour2;
    palette.colours[3] = charColour3;
    graph::setAllPalette(palette);
    // Set before the logo is measured, because textWidth and textHeight use the style in force.
    applyTextStyle(1);
    graph::setColor(15);

    // The logo: a box as large as "ZAMO", dotted, the word over the dots.
    const int logoWidth = graph::textWidth("ZAMO");
    const int logoHeight = graph::textHeight("ZAMO");
    graph::rectangle(toScreenX(19), toScreenY(25), toScreenX(21) + logoWidth,
                     toScreenY(24) + logoHeight);
    graph::setFillStyle(graph::WideDotFill, videoColour2);
    // The fill spreads from a point just inside the box until it meets lines of the highest
    // colour. The word is written afterwards; its strokes would otherwise stop the dots.
    graph::floodFill(toScreenX(19) + 4, toScreenY(25) + 4, graph::getMaxColor());
    graph::outTextXY(toScreenX(20), toScreenY(25), "ZAMO");

    graph::rectangle(0, 0, maxX, maxY);
    graph::rectangle(2, 2, maxX - 2, maxY - 2);
    graph::rectangle(2, 2, toScreenX(16), toScreenY(21));                      // counters panel
    graph::rectangle(maxX - 2, 2, toScreenX(40), toScreenY(21));               // right panel
    graph::rectangle(toScreenX(40) + 2, toScreenY(21) - 2, toScreenX(50), 4);  // time box
    graph::rectangle(toScreenX(50) + 2, 4, maxX - 4, toScreenY(21) - 2);       // score box
    // The label tabs sit on the lower edges of the time and score boxes and cut them.
    for (const int a : {41, 60}) {
        // Clearing this small viewport cuts the gap in the box edge, and the rectangle then closes
        // the tab again so that the background fill further down stays out of it.
        graph::setViewPort(toScreenX(a) + 2, toScreenY(21) - 2, toScreenX(a) + 45,
                           toScreenY(21) + 11, true);
        graph::clearViewPort();
        graph::rectangle(0, 0, 43, 11);
    }
    wholeScreenViewPort();

    using namespace gamelayout;
    const int questionLeft = toScreenX(QuestionBoxLeft),
              questionRight = toScreenX(QuestionBoxRight);
    const int questionTop = toScreenY(QuestionBoxTop),
              questionBottom = toScreenY(QuestionBoxBottom);
    graph::rectangle(questionLeft, questionTop, questionRight, questionBottom);
    graph::rectangle(questionLeft - 2, questionTop - 2, questionRight + 2, questionBottom + 2);
    const int answerLeft = toScreenX(AnswerBoxLeft), answerRight = toScreenX(AnswerBoxRight);
    const int answerTop = toScreenY(AnswerBoxTop), answerBottom = toScreenY(AnswerBoxBottom);
    graph::rectangle(answerLeft, answerTop, answerRight, answerBottom);
    graph::rectangle(answerLeft - 2, answerTop - 2, answerRight + 2, answerBottom + 2);
    graph::circle(toScreenX(65), toScreenY(5), toScreenX(8));  // the clock

    // The background between the boxes.
    graph::setFillStyle(graph::LtBkSlashFill, 4);
    // Starts in the bottom right corner, one pixel inside the inner frame, and flows around the
    // closed boxes and the clock. All outlines have to be finished by now, as the pattern would
    // leak through a gap.
    graph::floodFill(maxX - 3, maxY - 3, graph::getMaxColor());

    graph::setTextStyle(graph::DefaultFont, graph::HorizDir, 1);
    graph::outTextXY(toScreenX(41) + 4, toScreenY(21), "Tempo");
    graph::outTextXY(toScreenX(60) + 4, toScreenY(21), "Punti");
}

void refillClockFace() {
    graph::setFillStyle(graph::CloseDotFill, 1);
    int xAsp = 0, yAsp = 1;
    graph::getAspectRatio(xAsp, yAsp);
    // Three pixels less than the clock's outline, so that refilling leaves the circle itself
    // standing.
    const int radius = toScreenX(8) - 3;
    // circle corrects for pixels that are not square, but fillEllipse takes both radii as given.
    // With radius 60 and an aspect of 5000 to 10000 the height is 30; dividing before multiplying
    // would give 0.
    const int height = static_cast<int>(static_cast<std::int32_t>(radius) * xAsp / yAsp);
    graph::fillEllipse(toScreenX(65), toScreenY(5), radius, height);
}

void clearPlayAreas() {
    using namespace gamelayout;
    // One pixel inside the box lines on every side, so that clearing spares them.
    graph::setViewPort(toScreenX(QuestionBoxLeft) + 1, toScreenY(QuestionBoxTop) + 1,
                       toScreenX(QuestionBoxRight) - 1, toScreenY(QuestionBoxBottom) - 1, true);
    graph::clearViewPort();
    graph::setViewPort(toScreenX(AnswerBoxLeft) + 1, toScreenY(AnswerBoxTop) + 1,
                       toScreenX(AnswerBoxRight) - 1, toScreenY(AnswerBoxBottom) - 1, true);
    graph::clearViewPort();
    wholeScreenViewPort();
}

void showAnswerDigit(int d) {
    applyTextStyle(5);
    // Holds for a single digit only. The digit goes on top of what the clock shows;
    // refillClockFace takes it off again.
    const char digit = static_cast<char>('0' + d);
    graph::outTextXY(toScreenX(64), toScreenY(8), std::string_view(&digit, 1));
}

void showCounters(int ordinal, int total, int number, int right) {
    graph::setViewPort(3, 3, toScreenX(16) - 1, toScreenY(21) - 1, true);
    graph::clearViewPort();
    wholeScreenViewPort();
    applyTextStyle(4);
    const int x = toScreenX(1) + 6;
    graph::outTextXY(x, toScreenY(24) - 5, "Dom " + field3(ordinal) + " di " + field3(total));
    graph::outTextXY(x, toScreenY(23) - 5, "Num Dom:" + field3(number));
    graph::outTextXY(x, toScreenY(22) - 5, "Dom Ok :" + field3(right));
}

// 37 gives "3700". The zero case is separate because appending "00" to it would show "000"; a
// negative score also shows "0".
std::string scoreText(std::int32_t score) {
    return score > 0 ? std::to_string(score) + "00" : "0";
}

void showScore(std::int32_t score) {
    const int maxX = graph::getMaxX();
    graph::setViewPort(toScreenX(50) + 3, 5, maxX - 5, toScreenY(21) - 3, true);
    applyTextStyle(2);
    const std::string text = scoreText(score);
    const int y = 1 + ((toScreenY(21) - 3) - 5 - graph::textHeight(text)) / 2;
    // Right-aligned, ending 8 pixels before the last column: with maxX 639 and a text 100 wide it
    // starts at 531.
    const int x = maxX - graph::textWidth(text) - 8;
    graph::clearViewPort();
    wholeScreenViewPort();
    graph::outTextXY(x, y, text);
}

void closingCurtain() {
    const int w = graph::getMaxX();
    const int h = graph::getMaxY();
    // Scales the vertical inset so that the outlines reach the middle both ways at once. At 640 by
    // 480, step 100 is inset by 74 rows and the last step, 319, by 239.
    const double ratio = static_cast<double>(h) / w;
    for (int i = 0; i <= w / 2; ++i) {
        const int inset = static_cast<int>(std::trunc(i * ratio));
        graph::rectangle(i, inset, w - i, h - inset);
        // As fast as a PC of its time drew it, so that it can be seen.
        crt::delay(CurtainStepMs);
    }
}
