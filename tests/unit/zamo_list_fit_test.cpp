// zamo-list measures question texts and answers with the game's own layout:
// the figures hold on the screen the game really draws, on every adapter,
// and texts are broken into lines that fit it.
#include <gtest/gtest.h>

#include <vector>

#include "game/answer.h"
#include "game/game.h"
#include "game/game_screen.h"
#include "graph_fixture.h"
#include "list/question_layout.h"
#include "list/question_list.h"
#include "platform/cp437.h"
#include "tools/zamo_list/screen_fit.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace {

struct Mode {
    int driver, mode;
};
// In the order of gamelayout::Adapters.
constexpr Mode Modes[] = {{graph::Cga, graph::CgaHi},
                          {graph::HercMono, graph::HercMonoHi},
                          {graph::Att400, graph::Att400Hi},
                          {graph::Vga, graph::VgaHi}};

constexpr char Block = '\xDB';  // █: a glyph that inks its whole cell

class QuestionLayout : public GraphicsTest, public ::testing::WithParamInterface<std::size_t> {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        useShippedDrivers();
        setDefaultColours();
        soundOn = false;
        graphDriver = Modes[GetParam()].driver;
        graphMode = Modes[GetParam()].mode;
        drawGameScreen();
        ASSERT_EQ(graph::graphResult(), graph::GrOk);
        blank_ = snapshot();
        clearList(listInMemory);
    }
    const gamelayout::AdapterScreen& adapter() const { return gamelayout::Adapters[GetParam()]; }

    static std::vector<std::uint8_t> snapshot() {
        const auto px = graph::view::pixels();
        return {px.begin(), px.end()};
    }
    // Whether every pixel changed since the empty screen lies strictly inside
    // the box between the virtual columns and rows (inside its outline).
    bool changedOnlyInside(double left, double top, double right, double bottom) const {
        const int x0 = toScreenX(left) + 1, x1 = toScreenX(right) - 1;
        const int y0 = toScreenY(top) + 1, y1 = toScreenY(bottom) - 1;
        const auto px = graph::view::pixels();
        const int w = graph::view::width();
        bool changed = false;
        for (int y = 0; y < graph::view::height(); ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * w + x;
                if (px[at] == blank_[at]) continue;
                changed = true;
                if (x < x0 || x > x1 || y < y0 || y > y1) return false;
            }
        }
        return changed;
    }
    bool questionInsideItsBox(const std::string& text) {
        drawGameScreen();  // what an earlier text left outside the box goes too
        questions[1].text.assign(text);
        typeQuestion(1);
        using namespace gamelayout;
        return changedOnlyInside(QuestionBoxLeft, QuestionBoxTop, QuestionBoxRight,
                                 QuestionBoxBottom);
    }
    bool answerInsideItsBox(int chars) {
        drawGameScreen();
        questions[1].answers[0].assign(std::string(static_cast<std::size_t>(chars), Block));
        questions[1].answers[1].assign("b");
        questions[1].answers[2].assign("c");
        typeAnswers(1);
        using namespace gamelayout;
        return changedOnlyInside(AnswerBoxLeft, AnswerBoxTop, AnswerBoxRight, AnswerBoxBottom);
    }

    std::vector<std::uint8_t> blank_;
};

std::string blocks(int n) {
    return std::string(static_cast<std::size_t>(n), Block);
}

}  // namespace

TEST_P(QuestionLayout, TheLayoutHasTheModeAndTheQuestionFontOfTheGraphicsLibrary) {
    EXPECT_EQ(graph::getMaxX(), adapter().maxX);
    EXPECT_EQ(graph::getMaxY(), adapter().maxY);
    applyTextStyle(3);
    EXPECT_EQ(graph::textWidth("W"), gamelayout::glyphPixels(adapter().questionFontSize));
    EXPECT_EQ(graph::textHeight("W"), gamelayout::glyphPixels(adapter().questionFontSize));
}

// A line with a mark after it is centred with the mark: it holds one
// character less than the last line.
TEST_P(QuestionLayout, LinesAsLongAsTheirCapacityStayInsideTheQuestionBox) {
    const int withMark = gamelayout::questionLineCapacity(adapter(), true);
    const int last = gamelayout::questionLineCapacity(adapter(), false);
    const std::string mark(1, LineBreakMark);
    EXPECT_TRUE(questionInsideItsBox(blocks(last)));
    EXPECT_FALSE(questionInsideItsBox(blocks(last + 1)));
    EXPECT_TRUE(questionInsideItsBox(blocks(withMark) + mark + "x"));
    EXPECT_FALSE(questionInsideItsBox(blocks(withMark + 1) + mark + "x"));
    // Nine lines, the most a text has, one under the other.
    std::string nine = blocks(withMark);
    for (int line = 2; line <= MaxLineBreaks + 1; ++line) nine += mark + blocks(line < 9 ? 2 : 20);
    EXPECT_TRUE(questionInsideItsBox(nine));
}

TEST_P(QuestionLayout, AnswersAsLongAsTheirCapacityStayInsideTheAnswerBox) {
    const int capacity = gamelayout::answerCapacity(adapter());
    if (capacity < 30) {
        EXPECT_TRUE(answerInsideItsBox(capacity));
        EXPECT_FALSE(answerInsideItsBox(capacity + 1));
    } else {
        EXPECT_TRUE(answerInsideItsBox(30));  // the longest answer there is
    }
}

INSTANTIATE_TEST_SUITE_P(Adapters, QuestionLayout, ::testing::Range<std::size_t>(0, 4),
                         [](const auto& info) {
                             std::string name(gamelayout::Adapters[info.param].name);
                             return name == "AT&T" ? std::string("ATT") : name;
                         });

// The VGA's question box is the narrowest: 36 characters on a line with a mark
// after it, 37 on the last; its answers hold 21.
TEST(QuestionFit, TheNarrowestScreenDecides) {
    EXPECT_EQ(zamolist::questionLineLimit(true), 36);
    EXPECT_EQ(zamolist::questionLineLimit(false), 37);
    EXPECT_EQ(gamelayout::answerCapacity(gamelayout::Adapters[3]), 21);
    for (const gamelayout::AdapterScreen& a : gamelayout::Adapters) {
        EXPECT_GE(gamelayout::questionLineCapacity(a, true), 36) << a.name;
    }
}

TEST(QuestionFit, TextsBrokenIntoLinesThatFit) {
    struct Case {
        const char* what;
        std::string text;  // UTF-8, ║ the line-break mark
        std::string lines;
        bool fits = true;
    };
    const std::string x37(37, 'x'), x36(36, 'x'), x80(80, 'x');
    // Words that fill a line each: two do not fit on one.
    const auto wordsOf19 = [](int count) {
        std::string text;
        for (int n = 0; n < count; ++n) text += (n ? " " : "") + std::string(19, 'a' + n);
        return text;
    };
    // clang-format off
    const Case cases[] = {
        {"short", "Qual è la capitale d'Italia?", "Qual è la capitale d'Italia?"},
        {"the last line at its width", x37, x37},
        {"a line with a break at its width", x36 + "║fine", x36 + "║fine"},
        {"a line with a break one longer", x37 + "║fine", x36 + "║x║fine"},
        {"at the last blank that fits",
         "Quale fra questi fiumi attraversa la città di Firenze?",
         "Quale fra questi fiumi attraversa la║città di Firenze?"},
        {"blanks at the break become one mark", "Quale fra questi fiumi attraversa la    città di Firenze?",
         "Quale fra questi fiumi attraversa la║città di Firenze?"},
        {"one word longer than a line", "Vedi " + x80, "Vedi║" + x36 + "║" + x36 + "║xxxxxxxx"},
        {"the author's own breaks stay", "Prima riga║║dopo una vuota", "Prima riga║║dopo una vuota"},
        {"a long line before the author's break",
         "Quale fra questi fiumi attraversa la città di Firenze?║A, B o C?",
         "Quale fra questi fiumi attraversa la║città di Firenze?║A, B o C?"},
        {"blanks at the end of a broken line go", x36 + "     ", x36},
        {"French spacing: a question mark stays with its word",
         "Pourquoi le ciel est-il bleu en été ? Expliquez",
         "Pourquoi le ciel est-il bleu en║été ? Expliquez"},
        {"French spacing: and so does a colon", "Complétez la phrase avec le bon mot : le chat",
         "Complétez la phrase avec le bon║mot : le chat"},
        {"too long for nine lines", wordsOf19(10), "", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string wrapped;
        const bool fits = zamolist::wrapQuestionText(cp437::fromUtf8(c.text), wrapped);
        EXPECT_EQ(fits, c.fits) << c.what;
        if (c.fits) {
            EXPECT_EQ(cp437::toUtf8(wrapped), c.lines) << c.what;
        }
    }
    // Nine such lines are the most there are.
    std::string wrapped;
    EXPECT_TRUE(zamolist::wrapQuestionText(wordsOf19(9), wrapped));
    EXPECT_EQ(countChar(wrapped, LineBreakMark), MaxLineBreaks);
}
