// The game's logic: answers and their timing, the countdown, the clock set
// back, typing, scoring and whole games played by a scripted hand.
#include "game/game.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "game/answer.h"
#include "game/game_screen.h"
#include "game/play.h"
#include "game_host.h"
#include "graph_fixture.h"
#include "list/question_list.h"
#include "platform/console.h"
#include "platform/host_input.h"
#include "platform/speaker.h"
#include "test_support.h"
#include "ui/colours.h"

namespace {

// --- scoring ---------------------------------------------------------------------

TEST(GameScoring, AnAnswerEarnsTheSecondsTheCountdownShows) {
    // The limit is in hundredths of a second: 20 whole seconds plus 99, so that the countdown
    // holds its first number for a full second. answerPoints reads this global, which must be set
    // first.
    answerLimit = 20 * 100 + 99;
    struct Case {
        int elapsed, points;
    };
    for (const Case c :
         {Case{0, 20}, Case{50, 20}, Case{99, 20}, Case{100, 19}, Case{420, 16}, Case{1970, 1},
          Case{1999, 1}, Case{2000, 0}, Case{2098, 0}, Case{2099, 0}, Case{2150, 0}}) {
        // The points are the whole seconds left: 2099 - 99 = 2000 gives 20, one hundredth later
        // 1999 gives 19. At 2000 only 99 hundredths remain and earn 0, and past the limit the
        // result stays 0 instead of going negative.
        EXPECT_EQ(answerPoints(c.elapsed), c.points) << c.elapsed;
    }
}

TEST(GameScoring, TheBareFileNameHasNeitherPathNorExtension) {
    struct Case {
        const char* path;
        const char* name;
    };
    // The name starts behind the last backslash, if there is one, and stops before the extension;
    // a path with nothing between the two gives an empty name.
    for (const Case c : {Case{"C:\\GIOCHI\\STORIA.ZMO", "STORIA"}, Case{"A:\\X.ZMO", "X"},
                         Case{"D:\\A\\B\\C\\LUNGONOM.ZMO", "LUNGONOM"}, Case{"X.ZMO", "X"},
                         Case{"C:\\.ZMO", ""}}) {
        EXPECT_EQ(bareFileName(c.path), c.name) << c.path;
    }
}

// --- one question, on the VGA screen -------------------------------------------------

class GameTest : public GraphicsTest {
  protected:
    // Fills the globals the game reads, without starting graphics: tests of single steps call
    // startScreen themselves, whole games leave that to playGame.
    void SetUp() override {
        GraphicsTest::SetUp();
        useShippedDrivers();
        setDefaultColours();
        soundOn = true;
        graphDriver = graph::Vga;
        graphMode = graph::VgaHi;
        clearList(listInMemory);
        // Questions count from 1, while the answers array counts from 0: correctAnswer 2 means
        // answers[1], and the key "2" is right for every question.
        for (int n = 1; n <= 10; ++n) {
            questions[n].text.assign("Domanda " + std::to_string(n) + "?");
            questions[n].answers[0].assign("uno");
            questions[n].answers[1].assign("due");
            questions[n].answers[2].assign("tre");
            questions[n].correctAnswer = 2;
        }
        questionCount = 10;
        askCount = 10;
        // In hundredths: 20 seconds, without the 99 that the limit adds.
        answerTime = 2000;
        listFileName = "C:\\PROVA.ZMO";
    }
    void startScreen() {
        drawGameScreen();
        refillClockFace();
        ASSERT_TRUE(graph::isActive());
    }
    // Picks tones by exact pitch and length, in the order they sounded. The 125 Hz, 60 ms and 200
    // Hz, 30 ms pair is the countdown's tick.
    static std::vector<hostinput::Tone> tonesOf(int hz, std::int64_t lengthMs) {
        std::vector<hostinput::Tone> out;
        for (const hostinput::Tone& t : hostinput::toneLog()) {
            if (t.hz == hz && t.lengthMs == lengthMs) out.push_back(t);
        }
        return out;
    }
};

TEST_F(GameTest, AnAnswerThreePointFourSecondsIntoTheWaitHasElapsed340) {
    PlayerHost player([](std::optional<std::int64_t> inWait) {
        if (inWait && *inWait >= 3400) pushKey("2");
    });
    startScreen();
    const Answer a = readAnswer(2099);
    EXPECT_EQ(a.answer, 2);
    // The hand counts milliseconds, the answer hundredths of a second: 3400 ms are 340.
    EXPECT_EQ(a.elapsed, 340);
}

TEST_F(GameTest, ATwentySecondLimitCountsDownAndTimesOutAt2098) {
    // The countdown area is watched at every poll; each new picture is kept
    // with the moment it appeared.
    std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>> shown;
    // Copies the inside of the time box, with the bounds the game screen tests use; 640 is the
    // width of the VGA mode chosen in SetUp.
    auto area = [] {
        std::vector<std::uint8_t> px;
        for (int y = 5; y <= toScreenY(21) - 3; ++y) {
            for (int x = toScreenX(40) + 3; x <= toScreenX(50) - 1; ++x) {
                px.push_back(graph::view::pixels()[static_cast<std::size_t>(y) * 640 + x]);
            }
        }
        return px;
    };
    std::int64_t waitStart = -1;
    PlayerHost player([&](std::optional<std::int64_t> inWait) {
        if (!inWait) return;
        if (waitStart < 0) waitStart = pctime::nowMs();
        std::vector<std::uint8_t> now = area();
        // A picture equal to the last one kept is dropped, so the list grows only when the number
        // changes, however often the keyboard is polled.
        if (shown.empty() || shown.back().second != now) shown.emplace_back(*inWait, now);
    });
    startScreen();
    const std::int64_t before = pctime::nowMs();
    const WaitResult r = waitForAnswer(2099);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.decided);
    EXPECT_EQ(r.elapsed, 2098);
    // 2098 hundredths are 20980 ms on the program's own clock, which runs on even though the time
    // of day is set for the wait.
    EXPECT_NEAR(pctime::nowMs() - before, 20980, 1);

    // What the countdown must show for each number.
    std::map<std::vector<std::uint8_t>, int> numbers;
    // Draws each number in the same area, style and centring as the countdown and uses its pixels
    // as the key, so a picture seen during the wait can be looked up as a number. This has to come
    // after the wait, since it draws over the box.
    for (int n = 0; n <= 20; ++n) {
        graph::setViewPort(toScreenX(40) + 3, 5, toScreenX(50) - 1, toScreenY(21) - 3, true);
        graph::clearViewPort();
        applyTextStyle(6);
        const std::string text = std::to_string(n);
        graph::outTextXY((toScreenX(50) - toScreenX(40) - 4 - graph::textWidth(text)) / 2, 0, text);
        graph::setViewPort(0, 0, graph::getMaxX(), graph::getMaxY(), true);
        numbers[area()] = n;
    }
    // 21 pictures, from 20 down to 0; a number skipped or shown twice would change the count or
    // the order.
    ASSERT_EQ(shown.size(), 21u);
    for (int k = 0; k <= 20; ++k) {
        ASSERT_TRUE(numbers.contains(shown[k].second)) << "picture " << k;
        EXPECT_EQ(numbers[shown[k].second], 20 - k);
        // 20 at once, then one less as each second is over (seen at the
        // first poll after it: behind the second's tick of 90 ms).
        EXPECT_GE(shown[k].first, k * 1000) << "number " << 20 - k;
        EXPECT_LE(shown[k].first, k * 1000 + 91) << "number " << 20 - k;
    }
    // One tick at the start of every second after the first: 20 of them.
    const auto low = tonesOf(125, 60), high = tonesOf(200, 30);
    ASSERT_EQ(low.size(), 20u);
    ASSERT_EQ(high.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        // The first tick comes after one second, as 19 appears, and the twentieth at 20 s, as 0
        // appears. The high tone begins exactly when the 60 ms of the low one are over.
        EXPECT_NEAR(low[k].startMs - waitStart, (k + 1) * 1000, 1);
        EXPECT_EQ(high[k].startMs, low[k].startMs + 60);
    }
}

TEST_F(GameTest, OnlyTheDigitsAndEscapeDecideTheHotKeysActAndSSwitchesTheTicksAtOnce) {
    std::set<std::int64_t> done;
    PlayerHost player([&](std::optional<std::int64_t> inWait) {
        if (!inWait) return;
        const std::int64_t t = *inWait;
        // Polls seldom fall on the exact moment, so a batch is pushed at the first poll at or
        // after it. The set remembers the moment and keeps later polls from pushing the batch
        // again, so two batches must not share one moment.
        auto at = [&](std::int64_t when, std::initializer_list<std::string_view> names) {
            if (t >= when && done.insert(when).second) {
                for (const auto n : names) pushKey(n);
            }
        };
        // None of these may end the wait: 0 and 4 lie outside the answers 1 to 3, and Enter and
        // the arrow decide nothing.
        at(500, {"4", "Enter", "Up", "0"});
        at(1500, {"s"});  // no tick at 2 s
        at(2500, {"S"});  // ticks again from 3 s
        at(3500, {"Esc"});
    });
    startScreen();
    const WaitResult r = waitForAnswer(2099);
    EXPECT_TRUE(r.decided);
    // 27 is the character code of Escape.
    EXPECT_EQ(r.key, 27);
    EXPECT_EQ(r.elapsed, 350);
    EXPECT_TRUE(soundOn);
    EXPECT_EQ(tonesOf(125, 60).size(), 2u);  // at 1 s and 3 s
}

TEST_F(GameTest, EscapeDuringTheWaitIsAnswerMinusOneAtOnce) {
    PlayerHost player([](std::optional<std::int64_t> inWait) {
        if (inWait && *inWait >= 10) pushKey("Esc");
    });
    startScreen();
    const std::int64_t before = pctime::nowMs();
    const Answer a = readAnswer(2099);
    EXPECT_EQ(a.answer, -1);
    // Escape goes in 10 ms after the wait begins, so less than 20 ms in all means that nothing
    // delays the return.
    EXPECT_LT(pctime::nowMs() - before, 20);
}

TEST_F(GameTest, TheScoringExampleGivesThirtySevenUnitsAndAnAnswerAtZeroCountsRight) {
    PlayerHost player([](std::optional<std::int64_t>) {});
    answerLimit = 20 * 100 + 99;
    score = 0;
    rightAnswers = 0;
    // With the limit of 2099 the three answers leave 2049, 1679 and 129 hundredths, that is 20, 16
    // and 1 units.
    for (const int elapsed : {50, 420, 1970}) judgeAnswer(1, 2, elapsed);
    EXPECT_EQ(score, 20 + 16 + 1);
    EXPECT_EQ(scoreText(score), "3700");
    // 2099 - 2050 leaves 49 hundredths, less than a whole second.
    judgeAnswer(2, 2, 2050);  // the countdown shows 0: right, and nothing earned
    EXPECT_EQ(rightAnswers, 4);
    EXPECT_EQ(score, 37);
    questions[3].correctAnswer = 0;  // no right answer set: every answer is wrong
    judgeAnswer(3, 1, 100);
    judgeAnswer(4, 3, 100);
    // A time-out is judged as answer 0, which is not the correct 2 and so counts as wrong.
    judgeAnswer(5, 0, 2098);  // a time-out
    EXPECT_EQ(rightAnswers, 4);
    EXPECT_EQ(score, 37);
}

// The time of day goes on from where it was, whatever the wait crossed.
struct ClockCase {
    // A name for the generated test, the moment the wait starts and its length, then the time and
    // the day of the month expected afterwards.
    const char* what;
    pctime::LocalTime start;
    int waitMs;
    int hour, minute, second, hundredths;
    int day;
};

class ClockSetBack : public GameTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockSetBack, TheTimeOfDayIsTheTimeBeforePlusTheWait) {
    const ClockCase& c = GetParam();
    // The clock must be at the case's start before the wait begins, as the expected time is
    // counted from there.
    pctime::useVirtualClock(c.start);
    startScreen();
    int h = 0, m = 0, s = 0, cs = 0;
    dos::getTime(h, m, s, cs);
    const std::int64_t start = pctime::nowMs();
    // The key comes at a moment of the program's own clock, not of the time of day.
    PlayerHost player([&](std::optional<std::int64_t>) {
        // The time of day runs from midnight during the wait and one case starts just before
        // midnight, so the hand ignores its argument and measures on nowMs, which does not jump.
        if (pctime::nowMs() - start >= c.waitMs) pushKey("1");
    });
    // 9999 hundredths are almost 100 seconds, far above the longest case of 4.25 s, so it is the
    // key that ends the wait.
    waitForAnswer(100 * 99 + 99);
    dos::getTime(h, m, s, cs);
    const std::int64_t waited = pctime::nowMs() - start;
    EXPECT_EQ(h, c.hour);
    EXPECT_EQ(m, c.minute);
    EXPECT_EQ(s, c.second);
    EXPECT_NEAR(cs, c.hundredths, 1) << waited;
    int year = 0, month = 0, day = 0, weekday = 0;
    dos::getDate(year, month, day, weekday);
    // The date must move on with the time: only the case across midnight expects the next day.
    EXPECT_EQ(day, c.day);
}

INSTANTIATE_TEST_SUITE_P(
    Game, ClockSetBack,
    ::testing::Values(ClockCase{"within_a_minute", {1994, 3, 5, 10, 0, 10}, 3400, 10, 0, 13, 40, 5},
                      ClockCase{"across_a_minute", {1994, 3, 5, 10, 0, 58}, 3400, 10, 1, 1, 40, 5},
                      ClockCase{"across_an_hour", {1994, 3, 5, 10, 59, 59}, 2500, 11, 0, 1, 50, 5},
                      ClockCase{"across_midnight", {1994, 3, 5, 23, 59, 58}, 4250, 0, 0, 2, 25, 6}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GameTest, AWaitLongerThanAnHourKeepsItsHours) {
    // "G" opens the adapter menu, which stays an hour and a minute before Enter.
    pctime::useVirtualClock({1994, 3, 5, 10, 0, 0});
    startScreen();
    int stage = 0;
    // The jump of 61 minutes would exceed the host's usual limit of 30, so this player gets three
    // hours.
    PlayerHost player(
        [&](std::optional<std::int64_t>) {
            if (stage == 0) {
                pushKey("g");
                stage = 1;
            } else if (stage == 1 && !graph::isActive()) {
                // Acts only once graphics mode has ended, which shows that the menu is open. The
                // clock jumps before the keys go in, so the hour passes inside the menu; stage 2
                // then leaves the keyboard alone.
                pctime::advanceMs(61 * 60 * 1000);
                pushKey("Down");
                pushKey("Down");
                pushKey("Down");
                pushKey("Enter");
                stage = 2;
            }
        },
        3 * 60 * 60 * 1000);
    const WaitResult r = waitForAnswer(2099);
    EXPECT_TRUE(r.timedOut);  // the limit passed while the menu was open
    int h = 0, m = 0, s = 0, cs = 0;
    dos::getTime(h, m, s, cs);
    // 10:00 plus 61 minutes is 11:01; had the restored time kept only minutes and seconds, the
    // hour would be lost.
    EXPECT_EQ(h, 11);
    EXPECT_EQ(m, 1);
}

// --- typing ---------------------------------------------------------------------------

TEST_F(GameTest, TypingTonesFollowTheKindOfCharacter) {
    PlayerHost player([](std::optional<std::int64_t>) {});
    struct Case {
        char ch;
        std::vector<int> hz;
    };
    // Capitals, small letters and digits each have a pair of pitches; the blank, the line mark
    // \xBA and the other high character are silent.
    for (const Case& c : {Case{'A', {200, 100}}, Case{'z', {400, 300}}, Case{'7', {300, 100}},
                          Case{' ', {}}, Case{'\xBA', {}}, Case{'\x85', {}}}) {
        resetTones();
        const std::int64_t before = pctime::nowMs();
        typingTone(c.ch, 60);
        // The delay is the whole time for a character, tones included: two tones of 20 ms leave 20
        // ms of pause, and a silent character still takes the full 60.
        EXPECT_EQ(pctime::nowMs() - before, 60) << c.ch;
        std::vector<int> hz;
        for (const hostinput::Tone& t : hostinput::toneLog()) {
            hz.push_back(t.hz);
            EXPECT_EQ(t.lengthMs, 20);
        }
        EXPECT_EQ(hz, c.hz) << c.ch;
    }
    soundOn = false;
    resetTones();
    const std::int64_t before = pctime::nowMs();
    typingTone('A', 15);
    // 15 ms is shorter than two tones would last, so this holds only if muted tones take no time
    // either.
    EXPECT_EQ(pctime::nowMs() - before, 15);
    EXPECT_TRUE(hostinput::toneLog().empty());
}

// The rows of the question box that hold ink, as bands of consecutive rows.
std::vector<std::pair<int, int>> inkBands(int top, int bottom, int left, int right) {
    // Bands are pairs of first and last row, both included: ink on rows 3, 4, 5 and 9 gives (3, 5)
    // and (9, 9). The caller must keep the box's outline out of the range, as it would count as
    // ink, and a blank row right through a line of text would split it in two.
    std::vector<std::pair<int, int>> bands;
    for (int y = top; y <= bottom; ++y) {
        bool ink = false;
        for (int x = left; x <= right && !ink; ++x) ink = graph::getPixel(x, y) != 0;
        if (!ink) continue;
        if (!bands.empty() && bands.back().second == y - 1) {
            bands.back().second = y;
        } else {
            bands.emplace_back(y, y);
        }
    }
    return bands;
}

TEST_F(GameTest, AQuestionsLinesStandOnRowsAboutTheBoxsMiddle) {
    PlayerHost player([](std::optional<std::int64_t>) {});
    struct Case {
        const char* text;
        std::vector<double> rows;
    };
    // The first row fits 14 + n / 2 in whole numbers, where n is the marks plus one: one line
    // starts on 14, three on 15, four on 16. A closing mark counts in n, so that single line moves
    // up to 15 although nothing is drawn below it.
    for (const Case& c :
         {Case{"Una riga", {14}}, Case{"Prima\xBASeconda\xBATerza", {15, 14, 13}},
          Case{"Una riga che finisce\xBA", {15}},  // a mark that ends it adds no line
          Case{"1\xBA"
               "2\xBA"
               "3\xBA"
               "4",
               {16, 15, 14, 13}}}) {
        // Each case needs a freshly drawn screen, or the ink of the question before would join its
        // bands.
        startScreen();
        questions[1].text.assign(c.text);
        typeQuestion(1);
        const auto bands =
            inkBands(toScreenY(19) + 1, toScreenY(9) - 1, toScreenX(3) + 1, toScreenX(78) - 1);
        ASSERT_EQ(bands.size(), c.rows.size()) << c.text;
        for (std::size_t i = 0; i < bands.size(); ++i) {
            // The text starts 5 pixels above its row, and the 8-pixel font at size 2 is 16 high:
            // row 14 is 220 on VGA, so the ink must lie within 215..230.
            const int top = toScreenY(c.rows[i]) - 5;
            EXPECT_GE(bands[i].first, top) << c.text << " line " << i;
            EXPECT_LT(bands[i].second, top + 16) << c.text << " line " << i;
        }
    }
}

TEST_F(GameTest, EachLineIsCentredOnTheWholeScreenWithItsClosingMark) {
    startScreen();
    applyTextStyle(3);
    const int maxX = graph::getMaxX();
    // Style 3 is 16 pixels per character on VGA: (639 - 64) / 2 = 287.
    EXPECT_EQ(centredLineX("ABCD", 1), (maxX - 4 * 16) / 2);
    // The mark is measured as a third character, giving (639 - 48) / 2 = 295. The second argument
    // is the position where the line starts, counted from 1, so "CDEF" behind the mark starts at
    // 4.
    EXPECT_EQ(centredLineX("AB\xBA"
                           "CDEF",
                           1),
              (maxX - 3 * 16) / 2);
    EXPECT_EQ(centredLineX("AB\xBA"
                           "CDEF",
                           4),
              (maxX - 4 * 16) / 2);
    // 60 characters are 960 pixels, and centring them would give a negative column; the result
    // stops at 0.
    EXPECT_EQ(centredLineX(std::string(60, 'X'), 1), 0);  // wider than the screen
}

TEST_F(GameTest, KeysWhileTypingAreLostUnlessTheyAreHotKeys) {
    int pushed = 0;
    PlayerHost player([&](std::optional<std::int64_t>) {
        // The counter numbers the polls that found nothing waiting, so the keys go in at the
        // first, fourth and seventh of them, while the eight letters are being typed.
        if (pushed == 0) pushKey("1");
        if (pushed == 3) pushKey("s");
        if (pushed == 6) pushKey("Enter");
        ++pushed;
    });
    startScreen();
    applyTextStyle(3);
    typeText(toScreenX(7), toScreenY(6) - 5, "Risposta", AnswerTypingDelay, false);
    // An idle keyboard shows that the "1" and the Enter were read and dropped, not left to answer
    // the question that follows.
    EXPECT_TRUE(hostinput::keyboardIdle());
    EXPECT_FALSE(soundOn);
    // After the "s", read behind the fourth letter, the rest types silently.
    EXPECT_EQ(hostinput::toneLog().size(), 4u * 2);
}

// --- whole games ------------------------------------------------------------------------

// Answers every question with "2" (always right here) ms into its wait, and
// presses Enter every half second otherwise (it turns the score pages).
PlayerHost::Hand answeringAfter(std::int64_t ms, const char* key = "2") {
    // The time of the last Enter must outlive this function and be common to every copy of the
    // returned hand, hence the shared pointer.
    auto lastEnter = std::make_shared<std::int64_t>(0);
    return [ms, key, lastEnter](std::optional<std::int64_t> inWait) {
        if (inWait) {
            if (*inWait >= ms) pushKey(key);
        } else if (pctime::nowMs() - *lastEnter >= 500) {
            *lastEnter = pctime::nowMs();
            pushKey("Enter");
        }
    };
}

TEST_F(GameTest, ATenOfTenGameAsksEveryQuestionOnce) {
    PlayerHost player(answeringAfter(1000));
    playGame();
    EXPECT_EQ(askedSoFar, 10);
    // Ten distinct numbers in the set after ten questions: none was asked twice.
    EXPECT_EQ(askedSet.count(), 10u);
    EXPECT_EQ(rightAnswers, 10);
    // Answered after 100 hundredths, each question leaves 1999 of 2099 and earns 19.
    EXPECT_EQ(score, 10 * 19);
    EXPECT_FALSE(graph::isActive());
    EXPECT_FALSE(bios::graphicsMode());
}

TEST_F(GameTest, EscapeEndsTheGameWithoutScorePages) {
    int enters = 0;
    PlayerHost player([&](std::optional<std::int64_t> inWait) {
        if (inWait) {
            // From the first asked question on, a poll outside a wait would raise enters. It must
            // stay 0, which shows that after Escape the game ends without waiting for a key.
            if (*inWait >= 500) pushKey("Esc");
        } else if (askedSoFar > 0 && enters == 0) {
            ++enters;  // the score pages would wait here for Enter
            pushKey("Enter");
        }
    });
    playGame();
    EXPECT_EQ(lastAnswer, -1);
    EXPECT_EQ(askedSoFar, 1);
    EXPECT_EQ(enters, 0);
    EXPECT_FALSE(graph::isActive());
}

TEST_F(GameTest, ATimeOutOnEveryQuestionScoresNothing) {
    askCount = 2;
    answerTime = 300;
    // 1 << 30 ms are more than twelve days, so the hand never answers within the limit and only
    // presses Enter between waits.
    PlayerHost player(answeringAfter(1 << 30));
    playGame();
    EXPECT_EQ(score, 0);
    EXPECT_EQ(rightAnswers, 0);
    EXPECT_EQ(scoreText(score), "0");
}

TEST_F(GameTest, TheLargestAnswerTimeKeepsItsWholeSecondsThroughAGame) {
    answerTime = 65535;
    askCount = 1;
    PlayerHost player(answeringAfter(1000));
    playGame();
    // playGame first cuts 65535 to whole seconds, 65500, and then adds 99. The answer after 100
    // hundredths leaves 65499, hence 654 units.
    EXPECT_EQ(answerLimit, 65599);  // 655 s and 98 hundredths: more than 16 bits hold
    EXPECT_EQ(score, 654);
    EXPECT_EQ(answerTime, 65500);
}

TEST_F(GameTest, AListWithoutQuestionsIsNotPlayedAndTooManyToAskAreCut) {
    PlayerHost player(answeringAfter(100));
    questionCount = 0;
    const std::uint64_t changes = graph::view::changes();
    playGame();
    // The counter of screen changes stands still, so the empty list is turned away before anything
    // is drawn.
    EXPECT_EQ(graph::view::changes(), changes);  // graphics mode never started
    questionCount = 3;
    askCount = 9;
    playGame();
    EXPECT_EQ(askedSoFar, 3);
    // playGame lowers the global itself, so the smaller number also holds after the game.
    EXPECT_EQ(askCount, 3);
}

TEST_F(GameTest, GThenEscapeComesBackInTheModeTheLibraryDetects) {
    // Starts on CGA so that the change to the detected VGA mode can be seen.
    graphDriver = graph::Cga;
    graphMode = graph::CgaHi;
    startScreen();
    PlayerHost player([](std::optional<std::int64_t>) {
        // While graphics mode is on, the menu is not open yet; Escape must wait for it.
        if (graph::isActive()) return;
        pushKey("Esc");
    });
    gameHotKey('G');
    EXPECT_EQ(graphDriver, graph::Vga);
    EXPECT_EQ(graphMode, graph::VgaHi);
    EXPECT_EQ(graph::getMaxY(), 479);
}

TEST_F(GameTest, STwiceLeavesTheSoundAsItWas) {
    gameHotKey('S');
    EXPECT_FALSE(soundOn);
    gameHotKey('s');
    EXPECT_TRUE(soundOn);
    // Any other letter must leave the switch alone.
    gameHotKey('x');
    EXPECT_TRUE(soundOn);
}

}  // namespace
