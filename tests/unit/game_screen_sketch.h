// The game's screen at 640 × 480, drawn through the graphics library as the
// game draws it (frame, panels, question and answer boxes, clock, patterned
// background), with its two small redraws: a question typed one character at
// a time and a step of the countdown in the time box. For measuring what a
// display sends, until the game itself can be run in the tests.
#pragma once

#include <string>
#include <string_view>

#include "platform/graph/graph.h"

namespace sketch {

inline constexpr std::string_view Question = "Quale e' la capitale d'Italia?";
inline constexpr int QuestionY = 215;

// The question box's outlines: (16, 120)-(623, 319) and 2 pixels outside it.
inline void drawGameScreen() {
    graph::Palette palette;
    palette.size = 4;
    palette.colours = {0, 14, 10, 11};
    graph::setAllPalette(palette);
    graph::setColor(15);
    graph::rectangle(0, 0, 639, 479);
    graph::rectangle(2, 2, 637, 477);
    graph::rectangle(2, 2, 121, 80);
    graph::rectangle(637, 2, 315, 80);
    graph::rectangle(317, 78, 396, 4);
    graph::rectangle(16, 120, 623, 319);
    graph::rectangle(14, 118, 625, 321);
    graph::rectangle(24, 359, 429, 439);
    graph::rectangle(22, 357, 431, 441);
    graph::circle(518, 399, 57);
    graph::setFillStyle(graph::LtBkSlashFill, 4);
    graph::floodFill(636, 476, 15);
    graph::setFillStyle(graph::CloseDotFill, 1);
    graph::fillEllipse(518, 399, 54, 54);
}

// The question in the 8 × 8 font at size 2, centred; afterEach runs after
// every character but blanks.
template <typename AfterEach>
void typeQuestion(AfterEach afterEach) {
    graph::setTextStyle(graph::DefaultFont, graph::HorizDir, 2);
    int x = (639 - graph::textWidth(Question)) / 2;
    for (const char c : Question) {
        const std::string one(1, c);
        graph::outTextXY(x, QuestionY, one);
        x += graph::textWidth(one);
        if (c != ' ') afterEach();
    }
}

// The time box's inside cleared and the seconds written in it, centred, in
// the sans serif font at size 7.
inline void countdownStep(int seconds) {
    graph::setViewPort(318, 5, 395, 77, true);
    graph::clearViewPort();
    graph::setTextStyle(graph::SansSerifFont, graph::HorizDir, 7);
    const std::string text = std::to_string(seconds);
    graph::outTextXY((77 - graph::textWidth(text)) / 2, 0, text);
    graph::setViewPort(0, 0, 639, 479, true);
}

}  // namespace sketch
