// The game's rules without a network: scoring at the edges of the time,
// ties, late and double answers, removal, reconnection, joining, the order
// of the phases and of the questions.
#include <algorithm>
#include <random>
#include <set>

#include "classroom/flood_gate.h"
#include "classroom/names.h"
#include "classroom_fixture.h"
#include "platform/cp437.h"

namespace classroom_test {
namespace {

constexpr TimeMs Start = 5000;  // when the first question opens

class ClassGame : public ::testing::Test {
  protected:
    SeededRandomness random{7};
    Game game{numberedQuiz(6, 3, 20), random};
};

// 100 points for every whole second the countdown shows: 20 at once, 0
// during the last second, which still takes an answer until 20.98 s.
TEST_F(ClassGame, PointsAtTheEdgesOfTheTime) {
    struct Case {
        TimeMs elapsedMs;
        AnswerResult result;
        int points;
    };
    // clang-format off
    const Case cases[] = {
        {0,      AnswerResult::Taken, 2000},
        {999,    AnswerResult::Taken, 2000},
        {1000,   AnswerResult::Taken, 1900},
        {19999,  AnswerResult::Taken, 100},
        {20000,  AnswerResult::Taken, 0},     // right, with the countdown at 0
        {20979,  AnswerResult::Taken, 0},
        {20980,  AnswerResult::Late,  0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        SeededRandomness seeded(1);
        Game g(numberedQuiz(3, 1, 20), seeded);
        const PlayerId anna = joinAs(g, "Anna");
        joinAs(g, "Bruno");  // keeps the question open after Anna's answer
        ASSERT_TRUE(g.start(Start));
        EXPECT_EQ(g.answer(anna, 1, rightChoice(g), Start + c.elapsedMs), c.result);
        EXPECT_EQ(g.player(anna)->points, c.points);
        EXPECT_EQ(g.player(anna)->rightAnswers, c.result == AnswerResult::Taken ? 1 : 0);
    }
}

TEST_F(ClassGame, AWrongAnswerScoresNothing) {
    const PlayerId anna = joinAs(game, "Anna");
    joinAs(game, "Bruno");
    game.start(Start);
    EXPECT_EQ(game.answer(anna, 1, wrongChoice(game), Start + 10), AnswerResult::Taken);
    EXPECT_EQ(game.player(anna)->points, 0);
    EXPECT_EQ(game.player(anna)->rightAnswers, 0);
}

// The first answer counts; a second one, one for another question, one after
// the time or outside a question is refused and changes nothing.
TEST_F(ClassGame, LateDoubleAndOtherQuestionAnswersAreRefused) {
    const PlayerId anna = joinAs(game, "Anna");
    const PlayerId bruno = joinAs(game, "Bruno");
    joinAs(game, "Carla");
    EXPECT_EQ(game.answer(anna, 1, 1, Start), AnswerResult::Closed);  // in the lobby
    game.start(Start);
    EXPECT_EQ(game.answer(anna, 1, rightChoice(game), Start + 500), AnswerResult::Taken);
    EXPECT_EQ(game.answer(anna, 1, wrongChoice(game), Start + 600), AnswerResult::Twice);
    EXPECT_EQ(game.answer(anna, 1, rightChoice(game), Start + 700), AnswerResult::Twice);
    EXPECT_EQ(game.player(anna)->points, 2000);
    EXPECT_EQ(game.player(anna)->answers[0].elapsedMs, 500);
    EXPECT_EQ(game.answer(bruno, 2, 1, Start + 800), AnswerResult::OtherQuestion);
    EXPECT_EQ(game.answer(bruno, 1, 0, Start + 800), AnswerResult::BadChoice);
    EXPECT_EQ(game.answer(bruno, 1, 4, Start + 800), AnswerResult::BadChoice);
    EXPECT_EQ(game.answer(bruno, 1, 1, Start + 21000), AnswerResult::Late);
    EXPECT_FALSE(game.timeUp(Start + 20979));
    EXPECT_TRUE(game.timeUp(Start + 20980));
    EXPECT_EQ(game.phase(), Phase::Reveal);
    EXPECT_EQ(game.answer(bruno, 1, 1, Start + 20981), AnswerResult::Late);
    EXPECT_EQ(game.answeredCount(), 1);
}

TEST_F(ClassGame, TheQuestionClosesWhenEveryoneAnswered) {
    const PlayerId anna = joinAs(game, "Anna");
    const PlayerId bruno = joinAs(game, "Bruno");
    game.start(Start);
    game.answer(anna, 1, 1, Start + 100);
    EXPECT_EQ(game.phase(), Phase::Question);
    game.answer(bruno, 1, 2, Start + 200);
    EXPECT_EQ(game.phase(), Phase::Reveal);
    std::array<int, 3> expected{1, 1, 0};
    EXPECT_EQ(game.choiceCounts(), expected);
}

// Points first, then the total time of the answers (a question not answered
// counts its whole window), then who joined first.
TEST_F(ClassGame, TiesAreBrokenByTotalAnswerTime) {
    const PlayerId slow = joinAs(game, "Lento");
    const PlayerId fast = joinAs(game, "Veloce");
    const PlayerId silent = joinAs(game, "Muto");
    const PlayerId wrong = joinAs(game, "Sbaglia");
    const PlayerId twin = joinAs(game, "Gemello");
    game.start(Start);
    // Both right within the first second: 2000 points each.
    game.answer(slow, 1, rightChoice(game), Start + 900);
    game.answer(fast, 1, rightChoice(game), Start + 100);
    game.answer(wrong, 1, wrongChoice(game), Start + 50);
    game.answer(twin, 1, wrongChoice(game), Start + 50);
    game.timeUp(Start + 20980);
    const std::vector<const Player*> order = game.ranking();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0]->id, fast);
    EXPECT_EQ(order[1]->id, slow);
    EXPECT_EQ(order[2]->id, wrong);  // 0 points in 50 ms, joined before its twin
    EXPECT_EQ(order[3]->id, twin);
    EXPECT_EQ(order[4]->id, silent);  // 0 points, the whole window
    EXPECT_EQ(game.totalAnswerTimeMs(*order[4]), answerrule::windowMs(20));
}

TEST_F(ClassGame, RemovingAPupilTakesOutTheirPointsAndFreesTheName) {
    const PlayerId anna = joinAs(game, "Anna");
    const PlayerId bruno = joinAs(game, "Bruno");
    const PlayerId carla = joinAs(game, "Carla");
    game.start(Start);
    game.answer(anna, 1, rightChoice(game), Start + 100);
    game.answer(bruno, 1, rightChoice(game), Start + 100);
    EXPECT_TRUE(game.remove(anna, Start + 200));
    EXPECT_EQ(game.player(anna), nullptr);
    EXPECT_FALSE(game.remove(anna, Start + 200));
    EXPECT_EQ(game.answeredCount(), 1);
    // Carla was the last one who had not answered: the question closes.
    EXPECT_EQ(game.phase(), Phase::Question);
    EXPECT_TRUE(game.remove(carla, Start + 300));
    EXPECT_EQ(game.phase(), Phase::Reveal);
    EXPECT_EQ(game.ranking().size(), 1u);
    PlayerId again = 0;
    EXPECT_EQ(game.join(game.pin(), "anna", again), JoinResult::Joined);
}

// The ranking, the places and the counts are kept as the game goes, not
// worked out again at every question: through joins (in the lobby and in the
// middle of a question), answers right and wrong, removals and the closing
// of questions, they stay what reckoning them from the players gives.
TEST_F(ClassGame, TheKeptRankingAndCountsAreWhatTheyReckonTo) {
    SeededRandomness seeded(3);
    Game g(numberedQuiz(6, 4, 10), seeded);
    std::mt19937 steps(5);
    const auto reckoned = [&] {
        std::vector<const Player*> order;
        for (const Player& p : g.players()) order.push_back(&p);
        std::stable_sort(order.begin(), order.end(), [&](const Player* a, const Player* b) {
            if (a->points != b->points) return a->points > b->points;
            return g.totalAnswerTimeMs(*a) < g.totalAnswerTimeMs(*b);
        });
        return order;
    };
    const auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        const std::vector<const Player*> order = reckoned();
        ASSERT_EQ(g.ranking(), order);
        for (std::size_t i = 0; i < order.size(); ++i)
            ASSERT_EQ(g.rankOf(order[i]->id), static_cast<int>(i) + 1) << order[i]->name;
        std::array<int, 3> counts{};
        if (g.questionNumber() > 0) {
            for (const Player& p : g.players())
                if (p.answers.back().choice != 0) ++counts[p.answers.back().choice - 1];
        }
        ASSERT_EQ(g.choiceCounts(), counts);
        ASSERT_EQ(g.answeredCount(), counts[0] + counts[1] + counts[2]);
        for (const Player& p : g.players()) ASSERT_EQ(g.player(p.id), &p);
    };
    int named = 0;
    const auto newcomer = [&] {
        joinAs(g, "Alunno " + std::to_string(++named));
        check("after " + std::to_string(named) + " joined");
    };
    for (int i = 0; i < 8; ++i) newcomer();
    TimeMs now = Start;
    ASSERT_TRUE(g.start(now));
    while (g.phase() != Phase::End) {
        check("question " + std::to_string(g.questionNumber()) + " opened");
        std::vector<PlayerId> ids;
        for (const Player& p : g.players()) ids.push_back(p.id);
        for (const PlayerId id : ids) {
            if (g.phase() != Phase::Question) break;
            now += 300 + static_cast<TimeMs>(steps() % 1500);
            switch (steps() % 5) {
                case 0:
                    newcomer();  // in the middle of the question, answers nothing yet
                    break;
                case 1:
                    break;  // no answer: the whole window counts
                default:
                    g.answer(id, g.questionNumber(), 1 + static_cast<int>(steps() % 3), now);
                    check("an answer");
            }
        }
        // Some go, whether they answered or not.
        for (const PlayerId id : ids) {
            if (g.phase() != Phase::Question || steps() % 4 != 0) continue;
            g.remove(id, now);
            check("a removal");
        }
        if (g.phase() == Phase::Question) g.timeUp(*g.deadline());
        check("closed");
        g.next(now);
        check("after next");
        if (g.phase() == Phase::Ranking) g.next(now);
    }
    EXPECT_GE(named, 8);
}

// A pupil who comes back with the token is the same player, points and all.
TEST_F(ClassGame, ComingBackWithTheTokenKeepsThePlayer) {
    const PlayerId anna = joinAs(game, "Anna");
    joinAs(game, "Bruno");
    game.start(Start);
    game.answer(anna, 1, rightChoice(game), Start + 1500);
    const std::string token = game.player(anna)->token;
    EXPECT_EQ(token.size(), 32u);
    game.setConnected(anna, false);
    EXPECT_FALSE(game.player(anna)->connected);
    const Player* back = game.playerWithToken(token);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->id, anna);
    EXPECT_EQ(back->points, 1900);
    EXPECT_EQ(game.playerWithToken(std::string(32, '0')), nullptr);
    EXPECT_EQ(game.answer(anna, 1, rightChoice(game), Start + 1600), AnswerResult::Twice);
}

TEST_F(ClassGame, JoiningNeedsThePinAndANameOfOnesOwn) {
    struct Case {
        std::string pin;
        std::string name;
        JoinResult result;
    };
    joinAs(game, "Anna");
    const std::string pin = game.pin();
    // clang-format off
    const Case cases[] = {
        {"000000", "Bruno",                          JoinResult::WrongPin},
        {"",       "Bruno",                          JoinResult::WrongPin},
        {pin,      "   ",                            JoinResult::NameEmpty},
        {pin,      "Sedici caratteri",               JoinResult::Joined},
        {pin,      "Diciassette lett.",              JoinResult::NameTooLong},
        {pin,      "ANNA",                           JoinResult::NameTaken},
        {pin,      "  anna ",                        JoinResult::NameTaken},
        {pin,      "Bel\tl\x01o",                    JoinResult::NameBadCharacter},
        {pin,      "Ciao \xF0\x9F\x98\x80",          JoinResult::NameBadCharacter},
        {pin,      "Bad\xC3",                        JoinResult::NameBadCharacter},
        {pin,      "Nicol\xC3\xB2",                  JoinResult::Joined},  // ò
        {pin,      "<b>Zoe</b>",                     JoinResult::Joined},  // shown as text
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerId id = 0;
        EXPECT_EQ(game.join(c.pin, c.name, id), c.result);
    }
}

// Names are told apart by their keys exactly as sameName tells them, for
// every pair of characters.
TEST(ClassNames, TheKeyTellsNamesApartAsSameNameDoes) {
    for (int a = 1; a < 256; ++a) {
        for (int b = 1; b < 256; ++b) {
            const std::string x = "A" + std::string(1, static_cast<char>(a));
            const std::string y = "a" + std::string(1, static_cast<char>(b));
            ASSERT_EQ(sameName(x, y), nameKey(x) == nameKey(y)) << a << " " << b;
        }
    }
    EXPECT_NE(nameKey("Anna"), nameKey("Ann"));
}

TEST_F(ClassGame, NamesAreKeptInCodePage437) {
    struct Case {
        const char* typed;
        const char* kept;  // UTF-8 of the CP437 name
    };
    // clang-format off
    const Case cases[] = {
        {"  Anna   Maria  ",          "Anna Maria"},
        {"Nicol\xC3\xB2",             "Nicolò"},
        {"D\xE2\x80\x99" "Angelo",    "D'Angelo"},     // ’ in its plain form
        {"\xC3\x88lena",              "E'lena"},       // È
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string name;
        ASSERT_EQ(readPupilName(c.typed, name), NameProblem::None) << c.typed;
        EXPECT_EQ(cp437::toUtf8(name), c.kept);
    }
}

// 300 pupils by default; --max-alunni sets another number (an assembly).
TEST_F(ClassGame, AtMostThreeHundredPupilsOrAsManyAsSet) {
    for (const int cap : {0, 1, 1000}) {
        SCOPED_TRACE(cap);
        Quiz quiz = numberedQuiz(6, 3, 20);
        if (cap > 0) quiz.maxPupils = cap;
        const int expected = cap > 0 ? cap : 300;
        Game full(quiz, random);
        for (int i = 1; i <= expected; ++i) joinAs(full, "Alunno " + std::to_string(i));
        PlayerId id = 0;
        EXPECT_EQ(full.join(full.pin(), "Ultimo", id), JoinResult::Full);
        EXPECT_EQ(full.players().size(), static_cast<std::size_t>(expected));
        full.remove(1, 0);
        EXPECT_EQ(full.join(full.pin(), "Ultimo", id), JoinResult::Joined);
    }
}

// Lobby -> question -> reveal -> ranking -> question ... -> reveal -> end;
// askCount questions, each once, all from the quiz.
TEST_F(ClassGame, AGameAsksItsQuestionsOnceEachInTurn) {
    const PlayerId anna = joinAs(game, "Anna");
    EXPECT_FALSE(game.next(Start));
    ASSERT_TRUE(game.start(Start));
    EXPECT_FALSE(game.start(Start));
    std::set<int> asked;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(game.phase(), Phase::Question);
        EXPECT_EQ(game.questionNumber(), k);
        asked.insert(game.currentQuestion().listNumber);
        game.answer(anna, k, rightChoice(game), Start + 100);
        EXPECT_EQ(game.phase(), Phase::Reveal);
        ASSERT_TRUE(game.next(Start));
        EXPECT_EQ(game.phase(), k < 3 ? Phase::Ranking : Phase::End);
        if (k < 3) {
            ASSERT_TRUE(game.next(Start));
        }
    }
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(game.player(anna)->rightAnswers, 3);
    PlayerId late = 0;
    EXPECT_EQ(game.join(game.pin(), "Tardi", late), JoinResult::GameOver);
    EXPECT_FALSE(game.next(Start));
}

TEST_F(ClassGame, ALateComerMayAnswerTheOpenQuestion) {
    joinAs(game, "Anna");
    game.start(Start);
    const PlayerId bruno = joinAs(game, "Bruno");
    EXPECT_EQ(game.answer(bruno, 1, rightChoice(game), Start + 3000), AnswerResult::Taken);
    EXPECT_EQ(game.player(bruno)->points, 1700);
}

// Every game's PIN is six digits and differs from the last game's.
TEST_F(ClassGame, ANewGameHasANewPinAndNoPupils) {
    joinAs(game, "Anna");
    EXPECT_FALSE(game.newGame());
    SeededRandomness seeded(3);
    Game one(numberedQuiz(3, 1, 5), seeded);
    for (int round = 0; round < 50; ++round) {
        const std::string before = one.pin();
        EXPECT_EQ(before.size(), 6u);
        EXPECT_NE(before[0], '0');
        joinAs(one, "Anna");
        one.start(Start);
        one.timeUp(Start + answerrule::windowMs(5));
        one.next(Start);
        ASSERT_EQ(one.phase(), Phase::End);
        ASSERT_TRUE(one.newGame());
        EXPECT_NE(one.pin(), before);
        EXPECT_TRUE(one.players().empty());
        EXPECT_EQ(one.phase(), Phase::Lobby);
    }
}

TEST(ClassSecrets, PinsNeverRepeatTheLastOne) {
    // A generator that keeps giving the same draw: the PIN is drawn again.
    struct Stuck : Randomness {
        int calls = 0;
        std::uint64_t next() override { return ++calls < 10 ? 42 : 43; }
    } stuck;
    const std::string first = makePin(stuck, "");
    EXPECT_NE(makePin(stuck, first), first);
    EXPECT_TRUE(sameSecret("abc", "abc"));
    EXPECT_FALSE(sameSecret("abd", "abc"));
    EXPECT_FALSE(sameSecret("ab", "abc"));
}

TEST(ClassFloodGate, ABurstThenOneEveryRefill) {
    FloodGate gate;
    for (int i = 0; i < FloodGate::Burst; ++i) EXPECT_TRUE(gate.admit(1000)) << i;
    EXPECT_FALSE(gate.admit(1000));
    EXPECT_FALSE(gate.admit(1000 + FloodGate::RefillMs - 1));
    EXPECT_TRUE(gate.admit(1000 + FloodGate::RefillMs));
    EXPECT_FALSE(gate.admit(1000 + FloodGate::RefillMs));
    // A quiet minute gives back the whole burst, no more.
    int admitted = 0;
    while (gate.admit(61000)) ++admitted;
    EXPECT_EQ(admitted, FloodGate::Burst);
}

}  // namespace
}  // namespace classroom_test
