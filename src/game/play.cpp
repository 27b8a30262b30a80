/*
 * Runs one game from a fitted list to the score pages. playGame resets the shared counters, then
 * for each round picks a question not yet asked, types it, waits for the answer, judges it and
 * redraws the score, until askCount is reached or Escape is pressed. The variables below carry
 * that state between the functions, and the score pages read it at the end, so they count only
 * after playGame has set them.
 */
#include "game/play.h"

#include "game/answer.h"
#include "game/game.h"
#include "game/game_screen.h"
#include "list/answer_rule.h"
#include "list/last_saved.h"
#include "list/question_file.h"
#include "platform/console.h"
#include "platform/graph/graph.h"
#include "platform/keyboard.h"
#include "platform/random.h"

// Indexed by question number, which starts at 1; hence the extra bit, with bit 0 left unused.
std::bitset<MaxQuestions + 1> askedSet;
std::int16_t askedSoFar = 0;
std::int16_t rightAnswers = 0;
// In units of 100 points; scoreText adds the two zeros.
std::int32_t score = 0;
// 1 to 3, 0 for a time-out or before the first answer, -1 for Escape, which ends the game loop.
std::int16_t lastAnswer = 0;
// In hundredths of a second; playGame replaces this starting value.
std::int32_t answerLimit = 99;

namespace {

constexpr int ScorePageDelay1 = 9;   // ms per character on the first page
constexpr int ScorePageDelay2 = 30;  // and on the second

// Score-screen sizes: headline, its score two sizes up, the file name, the lines.
struct ScorePageSizes {
    int headline, fileName, lines;
};

// By the adapter; a driver the library detected by itself takes those of the
// adapter whose screen has as many lines.
ScorePageSizes scorePageSizes() {
    switch (graphDriver) {
        case graph::Cga:
            return {4, 4, 1};
        case graph::HercMono:
            return {5, 4, 2};
        case graph::Att400:
        case graph::Vga:
            return {6, 5, 3};
        default:
            break;
    }
    // getMaxY is the last line's index, so 349 means 350 lines and takes the Hercules sizes.
    const int lines = graph::getMaxY() + 1;
    if (lines <= 200) return {4, 4, 1};
    if (lines <= 350) return {5, 4, 2};
    return {6, 5, 3};
}

void framedPage() {
    graph::clearDevice();
    const int maxX = graph::getMaxX(), maxY = graph::getMaxY();
    graph::rectangle(0, 0, maxX, maxY);
    graph::rectangle(2, 2, maxX - 2, maxY - 2);
    graph::rectangle(4, 4, maxX - 4, maxY - 4);
}

void waitForEnterOrSpace() {
    for (;;) {
        const std::uint8_t code = crt::readKey();
        if (code == key::Enter || code == key::Space) return;
    }
}

void typeCentred(double row, const std::string& text, int delayMs) {
    // The column passed is a dummy: typeText works out its own for centred text.
    typeText(1, toScreenY(row), text, delayMs, true);
}

}  // namespace

// Draws again until it hits a question not yet asked, so it ends only while one is left. playGame
// ensures that by fitting askCount to the list and calling this once per round. The counter shows
// askedSoFar + 1 because playGame counts the question only after judging it.
int pickQuestion() {
    int n = 0;
    do {
        n = rng::random(questionCount) + 1;
    } while (askedSet[n]);
    askedSet[n] = true;
    showCounters(askedSoFar + 1, askCount, n, rightAnswers);
    return n;
}

// Uses the same function as the countdown, so the points match the seconds on display: 12 seconds
// left add 12 units, shown as 1200.
std::int32_t answerPoints(int elapsed) {
    return answerrule::secondsShownHundredths(answerLimit, elapsed);
}

void judgeAnswer(int n, int answer, int elapsed) {
    if (answer >= 0) showAnswerDigit(answer);  // a time-out shows 0
    // Tested before the comparison with correctAnswer, so a time-out never scores, even on a
    // question whose correctAnswer is 0.
    if (answer == 0) {
        feedbackTimeOut();
    } else if (answer == -1) {
        feedbackGameOver();
    } else if (answer == questions[n].correctAnswer) {
        ++rightAnswers;
        score += answerPoints(elapsed);
        feedbackRight();
    } else {
        feedbackWrong();  // also when the question has no right answer set
    }
}

// Takes the last four characters to be a dot and a three-letter extension: "A\BC.DAT" gives "BC".
// A name shorter than four characters gives an empty string. Stopping at index 1 keeps the
// unsigned index from wrapping below 0, and paths of fewer than two characters skip the search.
std::string bareFileName(std::string_view path) {
    // The last "\" from the next-to-last character back to the second.
    std::size_t start = 0;
    for (std::size_t i = path.size() >= 2 ? path.size() - 2 : 0; i >= 1; --i) {
        if (path[i] == '\\') {
            start = i + 1;
            break;
        }
    }
    const std::string_view name = path.substr(std::min(start, path.size()));
    return std::string(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0));
}

void showScoreScreen() {
    const ScorePageSizes sizes = scorePageSizes();
    framedPage();
    graph::setTextStyle(graph::GothicFont, graph::HorizDir, sizes.headline);
    typeCentred(21, "P U N T E G G I O", ScorePageDelay1);
    graph::setTextStyle(graph::GothicFont, graph::HorizDir, sizes.headline + 2);
    typeCentred(16, scoreText(score), ScorePageDelay1);
    waitForEnterOrSpace();

    framedPage();
    graph::setTextStyle(graph::GothicFont, graph::HorizDir, sizes.fileName);
    typeCentred(24, "Nome Del ZamoFile: " + bareFileName(listFileName), ScorePageDelay2);
    graph::setTextStyle(graph::SansSerifFont, graph::HorizDir, sizes.lines);
    const std::int32_t seconds = answerrule::secondsShownHundredths(answerLimit, 0);
    // The wrong answers are askCount less the right ones, time-outs included. That holds because
    // these pages follow only a game played to its end. The maximum is the full time for every
    // question: 20 seconds and 10 questions give 20000.
    const struct {
        double row;
        const char* label;
        std::string number;
    } lines[] = {
        {19, "Numero Domande In Memoria: ", std::to_string(questionCount)},
        {17, "Numero Domande da Chiedere: ", std::to_string(askCount)},
        {15, "Tempo Massimo Per Ogni Domanda (in secondi): ", std::to_string(seconds)},
        {12, "Numero Domande Risposte Correttamente: ", std::to_string(rightAnswers)},
        {10, " Numero Domande Risposte Erratamente: ", std::to_string(askCount - rightAnswers)},
        {8, "Punteggio Effettuato (100 pt x sec rimasti): ", scoreText(score)},
        {6, " Punteggio Massimo Raggiungibile: ",
         std::to_string(seconds * 100 * static_cast<std::int32_t>(askCount))},
    };
    for (const auto& line : lines) typeCentred(line.row, line.label + line.number, ScorePageDelay2);
    waitForEnterOrSpace();
}

void playGame() {
    // The rule of loading: no more questions asked than the list holds, and
    // never a game without questions.
    fitListToGame(listInMemory);
    // Leaves before graphics mode starts and before the reset, so the results of the previous game
    // stay as they were.
    if (!listPlayable(listInMemory)) return;
    askedSet.reset();
    askedSoFar = 0;
    rightAnswers = 0;
    lastAnswer = 0;
    score = 0;
    // answerTime is in hundredths and the division drops the fraction: 2050 counts as 20 seconds.
    answerLimit = answerrule::limitHundredths(answerTime / 100);

    drawGameScreen();
    refillClockFace();
    showScore(score);
    while (askedSoFar < askCount && lastAnswer != -1) {
        clearPlayAreas();
        const int n = pickQuestion();
        typeQuestion(n);
        typeAnswers(n);
        const Answer a = readAnswer(answerLimit);
        lastAnswer = static_cast<std::int16_t>(a.answer);
        judgeAnswer(n, a.answer, a.elapsed);
        showScore(score);
        ++askedSoFar;
    }
    closingCurtain();
    // answerTime keeps its whole seconds; any hundredths it held are gone.
    setAnswerTimeAsPlayed(
        listInMemory,
        static_cast<std::uint16_t>(answerrule::secondsShownHundredths(answerLimit, 0) * 100));
    // Escape skips the score pages, but the curtain, the stored time and the return to text mode
    // happen either way.
    if (lastAnswer != -1) showScoreScreen();
    graph::closeGraph();
}
