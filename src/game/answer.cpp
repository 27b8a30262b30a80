#include "game/answer.h"

#include <algorithm>

#include "game/game.h"
#include "game/game_screen.h"
#include "list/answer_rule.h"
#include "list/question_layout.h"
#include "list/question_list.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graph/graph.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace {

void wholeScreenViewPort() {
    graph::setViewPort(0, 0, graph::getMaxX(), graph::getMaxY(), true);
}

// The countdown area: the inside of the time box.
void showSecondsLeft(int seconds) {
    // The distance between the viewport's two edges: (X(50) - 1) - (X(40) + 3).
    const int width = toScreenX(50) - toScreenX(40) - 4;
    graph::setViewPort(toScreenX(40) + 3, 5, toScreenX(50) - 1, toScreenY(21) - 3, true);
    applyTextStyle(6);
    // Without the clearing, the old number would show through the new one, as when 9 follows 10.
    graph::clearViewPort();
    const std::string text = std::to_string(seconds);
    graph::outTextXY((width - graph::textWidth(text)) / 2, 0, text);
}

// Needed after a hot key: drawGameScreen leaves a different font and size in force, and the rest
// of the text would be drawn and measured in them.
void restoreTextStyle(const graph::TextSettings& style) {
    graph::setTextStyle(style.font, style.direction, style.size);
}

bool isDecision(char key) {
    return key == '1' || key == '2' || key == '3' || key == static_cast<char>(key::Esc);
}

// Two words on the clock face, after the second in which the digit showed.
void writeOnClock(int style, std::string_view first, double firstX, double firstY,
                  std::string_view second = {}, double secondY = 0) {
    crt::delay(1000);
    applyTextStyle(style);
    refillClockFace();
    graph::outTextXY(toScreenX(firstX), toScreenY(firstY), first);
    if (!second.empty()) graph::outTextXY(toScreenX(firstX), toScreenY(secondY), second);
}

void endFeedback() {
    crt::delay(1000);
    refillClockFace();
}

}  // namespace

int centredLineX(std::string_view text, int from) {
    // end is 1-based like from and stops on the mark or on the last character. For "AB║CD", from 1
    // gives end 3 and the line "AB║"; from 4 gives end 5 and the line "CD".
    int end = from;
    while (end < static_cast<int>(text.size()) && text[end - 1] != LineBreakMark) ++end;
    // The closing mark, when there is one, belongs to the line.
    const std::string_view line = text.substr(from - 1, end - from + 1);
    const int x = (graph::getMaxX() - graph::textWidth(line)) / 2;
    // A line wider than the screen gives a negative x and starts at the left edge instead.
    return x < 0 ? 0 : x;
}

void typingTone(char ch, int delayMs) {
    // A third for each of two tones and a third for the closing pause: 60 ms gives 20 + 20 + 20.
    // Blanks and punctuation stay silent for the same time, so the typing pace is even.
    const int t = delayMs / 3;
    if (!soundOn) {
        crt::delay(delayMs);
        return;
    }
    if (ch >= 'A' && ch <= 'Z') {
        beep(200, t);
        beep(100, t);
    } else if (ch >= 'a' && ch <= 'z') {
        beep(400, t);
        beep(300, t);
    } else if (ch >= '0' && ch <= '9') {
        beep(300, t);
        beep(100, t);
    } else {
        crt::delay(2 * t);
    }
    crt::delay(t);
}

// The style must be set by the caller beforehand, since both the centring and the steps between
// characters are measured in it.
void typeText(int x, int y, std::string_view text, int delayMs, bool centred) {
    const graph::TextSettings style = graph::getTextSettings();
    if (centred) x = centredLineX(text, 1);
    const int lineStart = x;
    const int n = static_cast<int>(text.size());
    for (int i = 1; i <= n; ++i) {
        const char ch = text[i - 1];
        if (ch != LineBreakMark) {
            graph::outTextXY(x, y, std::string_view(&ch, 1));
            x += graph::textWidth(std::string_view(&ch, 1));
        } else if (i < n) {  // a mark that ends the text adds no line
            x = centred ? centredLineX(text, i + 1) : lineStart;
            // Row 1 is at the bottom of the virtual screen, so Y(2) is greater than Y(3) and the
            // difference is a step downwards.
            y += toScreenY(2) - toScreenY(3);
        }
        typingTone(ch, delayMs);
        if (crt::keyPressed()) {
            gameHotKey(static_cast<char>(crt::readKey()));
            restoreTextStyle(style);  // also after a redraw of the screen
        }
    }
}

void typeQuestion(int n) {
    const std::string_view text = questions[n].text.view();
    // The marks decide the first row, so that longer texts start higher: no mark gives 18 - 4 =
    // row 14, three marks give 18 - 2 = row 16, eight give row 18.
    const int marks = countChar(text, LineBreakMark);
    applyTextStyle(3);
    typeText(toScreenX(4), toScreenY(18 - (8 - marks) / 2) - 5, text, QuestionTypingDelay, true);
}

void typeAnswers(int n) {
    applyTextStyle(3);
    for (int i = 1; i <= 3; ++i) {
        const std::string label = " " + std::to_string(i);
        const std::string text =
            label + std::string(gamelayout::AnswerSeparator) + questions[n].answers[i - 1].str();
        // Moving left by the label's width makes the separators of the three answers start exactly
        // at AnswerColumn. The answers take rows 6, 5 and 4.
        typeText(toScreenX(gamelayout::AnswerColumn) - graph::textWidth(label),
                 toScreenY(7 - i) - 5, text, AnswerTypingDelay, false);
    }
}

void flushKeyboard() {
    while (crt::keyPressed()) crt::readKey();
}

WaitResult waitForAnswer(int limit) {
    WaitResult result;
    showSecondsLeft(answerrule::secondsShownHundredths(limit, 0));
    int h0 = 0, m0 = 0, s0 = 0, c0 = 0;
    dos::getTime(h0, m0, s0, c0);
    dos::setTime(0, 0, 0, 0);
    int secs = 0;
    int e = 0;
    do {
        const int lastSecond = secs;
        do {
            int h = 0, m = 0, s = 0, c = 0;
            dos::getTime(h, m, s, c);
            // Whole hours count too: a wait can outlast one while the adapter
            // menu of the hot key "G" is open.
            e = 360000 * h + 6000 * m + 100 * s + c;
            secs = 3600 * h + 60 * m + s;
            // Nothing but a key changes before the next second or the time's end.
            pctime::awaitTimeOfDay(std::min((lastSecond + 1) * 100, limit - 1));
            if (crt::keyPressed()) {
                result.key = static_cast<char>(crt::readKey());
                gameHotKey(result.key);
                result.decided = isDecision(result.key);
            }
        } while (secs <= lastSecond && !result.decided && answerrule::waitRunsHundredths(limit, e));
        showSecondsLeft(answerrule::secondsShownHundredths(limit, e));
        if (secs > lastSecond && soundOn) {
            crt::sound(125);
            crt::delay(60);
            crt::sound(200);
            crt::delay(30);
            crt::noSound();
        }
    } while (answerrule::waitRunsHundredths(limit, e) && !result.decided);
    result.elapsed = e;

    // The clock shows again the time it would have shown without the wait.
    int h1 = 0, m1 = 0, s1 = 0, c1 = 0;
    dos::getTime(h1, m1, s1, c1);
    const int hundredths = c0 + c1;
    const int seconds = s0 + s1 + hundredths / 100;
    const int minutes = m0 + m1 + seconds / 60;
    const int hours = h0 + h1 + minutes / 60;
    // Past midnight the hours run on into the next day (dos::setTime carries
    // them into the date), so the time of day never passes 23:59:59.99.
    dos::setTime(hours, minutes % 60, seconds % 60, hundredths % 100);

    if (!result.decided) {
        result.key = 0;
        result.timedOut = true;
    }
    wholeScreenViewPort();
    return result;
}

Answer readAnswer(int limit) {
    // Drops keys typed ahead, which would otherwise end the wait at once as an answer.
    flushKeyboard();
    const WaitResult wait = waitForAnswer(limit);
    Answer a;
    a.elapsed = wait.elapsed;
    if (wait.decided) a.answer = wait.key == static_cast<char>(key::Esc) ? -1 : wait.key - '0';
    return a;
}

void feedbackTimeOut() {
    writeOnClock(7, "FUORI", 62, 7, "TEMPO", 5);
    beep(1000, 500);
    beep(2000, 1000);
    beep(3000, 1500);
    endFeedback();
}

void feedbackGameOver() {
    writeOnClock(8, "GAME", 62, 7, "OVER", 5);  // the words stay
}

void feedbackRight() {
    // One row higher on the 200-line screen.
    writeOnClock(9, "OK", 62, graph::getMaxY() < 300 ? 8 : 7);
    for (int f = 100; f <= 3000; ++f) beep(f, 1);
    endFeedback();
}

void feedbackWrong() {
    writeOnClock(10, "ERR", 63, 7.5, "ORE", 5.5);
    for (int f = 700; f >= 100; --f) beep(f, 8);
    endFeedback();
}
