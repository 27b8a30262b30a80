// The page's screen reader: what it says for the program's own screens (the
// main menu, a yes/no prompt, the editor's fields, a game's question), and
// when; and which menu entry a tap on the screen means.
#include <string>
#include <vector>

#include "disk/clear_memory.h"
#include "editor/editor.h"
#include "game/answer.h"
#include "game/game.h"
#include "game/game_screen.h"
#include "graph_fixture.h"
#include "hosts/web/narrator.h"
#include "hosts/web/screen_reading.h"
#include "list/question_list.h"
#include "shell/main_menu.h"
#include "test_support.h"

namespace {

class Narration : public FreshPc {
  protected:
    // What the narrator says now, the program waiting for a key.
    std::string said() {
        nowMs_ += 10;
        return narrator_.update(web::shownScreen(), true, nowMs_);
    }
    // A step of a StepHost: what is said is logged, then the keys go in.
    std::function<void()> sayThen(std::vector<std::string_view> names) {
        return [this, names] {
            log_.push_back(said());
            for (const std::string_view name : names) hostinput::typeAheadNamed(name);
        };
    }
    web::Narrator narrator_;
    std::int64_t nowMs_ = 0;
    std::vector<std::string> log_;
};

TEST_F(Narration, AMenuIsSaidByItsTitleThenEachHighlightedEntryWithItsHelp) {
    StepHost host(
        {sayThen({"Down"}), sayThen({"Down"}), sayThen({}), sayThen({"Enter"}), sayThen({"s"})});
    mainMenu();
    ASSERT_TRUE(host.finished());
    EXPECT_EQ(log_, (std::vector<std::string>{
                        "ZAMO MENU. Gioca. Gioca con un elenco di domande residente su disco "
                        "(creato con \"creazione\")",
                        "Creazione. Crea un elenco di domande su disco (da utilizzare in "
                        "\"gioca\")",
                        "Fine. Ritorno al DOS",
                        "",                         // nothing changed
                        "BACK◄≡≡. TO DOS ? [s/n]",  // the prompt's box, not the menu under it
                    }));
}

TEST_F(Narration, TheEditorSaysTheFieldTheCursorComesToWithItsLabel) {
    clearMemory();
    std::string longText(70, 'x');
    longText += " fine";  // runs on into the next row
    questions[2].text.assign(longText);
    questionCount = 2;
    StepHost host(
        {sayThen({"a"}), sayThen({"Down"}), sayThen({"b"}), sayThen({"F10"}), sayThen({"Esc"})});
    editQuestions();
    ASSERT_TRUE(host.finished());
    ASSERT_EQ(log_.size(), 5u);
    // A new screen: everything on it, the field last.
    EXPECT_TRUE(log_[0].starts_with("DOMANDA NUMERO: 1. Risposta 1: Risposta 2:")) << log_[0];
    EXPECT_TRUE(log_[0].ends_with("F3=Accoda a Dom Attuali. Testo:")) << log_[0];
    EXPECT_EQ(log_[1], "");  // what was typed is not said again
    EXPECT_EQ(log_[2], "Risposta 1:");
    EXPECT_EQ(log_[3], "");
    // The next question: its number (the only word of the row that changed)
    // and its text, whole across the screen's edge.
    EXPECT_EQ(log_[4], "2. Testo: " + longText);
}

TEST_F(Narration, ItSpeaksOnceTheScreenHasSettledOrTheProgramWaits) {
    crt::clrScr();
    bios::setCursorType(bios::kCursorHidden);
    web::Narrator narrator;
    EXPECT_EQ(narrator.update(web::shownScreen(), false, 0), "");
    crt::gotoXY(1, 1);
    crt::write("Programma ZAMO caricato!");
    EXPECT_EQ(narrator.update(web::shownScreen(), false, 100), "");
    EXPECT_EQ(narrator.update(web::shownScreen(), false, 100 + web::Narrator::kQuietMs - 1), "");
    EXPECT_EQ(narrator.update(web::shownScreen(), false, 100 + web::Narrator::kQuietMs),
              "Programma ZAMO caricato!");
    EXPECT_EQ(narrator.update(web::shownScreen(), true, 1000), "");  // said already
    crt::write(" Ok");
    EXPECT_EQ(narrator.update(web::shownScreen(), true, 1001), "Ok");  // what changed
}

TEST_F(Narration, ATapMeansTheEntryUnderItCountedFromTheHighlight) {
    std::vector<std::optional<int>> moves;
    StepHost host(
        {[&] {
             // Main menu: box (25, 10)-(55, 16), entries on rows 13 to 15.
             for (const auto& [column, row] : std::vector<std::pair<int, int>>{
                      {30, 13}, {40, 14}, {26, 15}, {40, 12}, {40, 16}, {20, 14}, {60, 14}}) {
                 moves.push_back(web::entriesToTapped(crt::screen(), column, row));
             }
             hostinput::typeAheadNamed("Down");
         },
         [&] {
             moves.push_back(web::entriesToTapped(crt::screen(), 40, 13));
             hostinput::typeAheadNamed("3");
             hostinput::typeAheadNamed("Enter");
             hostinput::typeAheadNamed("s");
         }});
    mainMenu();
    EXPECT_EQ(moves, (std::vector<std::optional<int>>{0, 1, 2, std::nullopt, std::nullopt,
                                                      std::nullopt, std::nullopt, -1}));
}

// The field the cursor stands in, read off cells alone: a label and its text
// on one row, a text running on through the screen's edge, and a field on the
// bottom row that reaches the last column.
TEST(ScreenReading, AFieldIsItsLabelAndTheRowsItsTextRunsOnTo) {
    constexpr std::uint8_t label = 0x2F, field = 0x70;
    const auto write = [](crt::Screen& screen, int column, int row, std::string_view text,
                          std::uint8_t attr) {
        for (const char c : text) {
            screen[row - 1][column - 1] = {static_cast<std::uint8_t>(c), attr};
            if (++column > crt::kColumns) {
                column = 1;
                ++row;
            }
        }
    };
    crt::Screen screen{};
    write(screen, 1, 3, "Testo: ", label);
    write(screen, 8, 3, std::string(73, 'a') + " bbb", field);  // to row 4, column 4
    write(screen, 1, 8, "Risposta  1: ", label);
    write(screen, 14, 8, "Roma", field);
    write(screen, 1, 25, "Nome: ", label);
    write(screen, 7, 25, std::string(74, 'z'), field);
    struct Case {
        int column, row;
        std::string text;
        int first, last;
    };
    for (const Case& c : std::vector<Case>{
             {10, 3, "Testo: " + std::string(73, 'a') + " bbb", 3, 4},
             {2, 4, "Testo: " + std::string(73, 'a') + " bbb", 3, 4},  // on the run-on row
             {15, 8, "Risposta 1: Roma", 8, 8},
             {80, 25, "Nome: " + std::string(74, 'z'), 25, 25},
         }) {
        const web::FieldOnScreen got = web::fieldAt(screen, c.column, c.row);
        EXPECT_EQ(got.text, c.text) << c.column << "," << c.row;
        EXPECT_EQ(got.firstRow, c.first) << c.column << "," << c.row;
        EXPECT_EQ(got.lastRow, c.last) << c.column << "," << c.row;
    }
}

// --- the game ------------------------------------------------------------------

// A display that shows graphics and a narrator that hears every turn: the
// program waits when it polls the keyboard with nothing waiting.
class NarratedGame : public GraphicsTest, public platform::Host {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        useShippedDrivers();
        setDefaultColours();
        soundOn = true;
        graphDriver = graph::Vga;
        graphMode = graph::VgaHi;
        clearList(listInMemory);
        questions[1].text.assign("Qual \x8A la capitale d'Italia?");
        questions[1].answers[0].assign("Roma");
        questions[1].answers[1].assign("Milano");
        questions[1].answers[2].assign("Torino");
        questions[1].correctAnswer = 1;
        questionCount = askCount = 1;
        platform::attachHost(this);
    }
    // The program waits once it polls the keyboard again and again with
    // nothing between (a delay of its own is no wait: typing).
    void pump(platform::PumpEvent event) override {
        if (event == platform::PumpEvent::KeyboardPoll && hostinput::keyboardIdle()) {
            ++idlePolls_;
        } else {
            idlePolls_ = 0;
        }
        const bool waits = idlePolls_ >= 3;
        const std::string text = narrator_.update(web::shownScreen(), waits, pctime::nowMs());
        if (!text.empty()) said_.push_back(text);
    }
    void waitForInput(int) override {}
    bool canShowGraphics() const override { return true; }

    web::Narrator narrator_;
    std::vector<std::string> said_;
    int idlePolls_ = 0;
};

TEST_F(NarratedGame, TheQuestionAndAnswersWhenWholeTheTimeEveryFiveSecondsAndTheFeedback) {
    drawGameScreen();
    refillClockFace();
    typeQuestion(1);
    typeAnswers(1);
    const Answer answer = readAnswer(1099);  // 10 seconds, no key
    EXPECT_EQ(answer.answer, 0);
    feedbackTimeOut();
    EXPECT_EQ(said_, (std::vector<std::string>{
                         // Once the answers are typed and the clock runs: all that is new.
                         "ZAMO. Tempo. Punti. Qual è la capitale d'Italia? 1) Roma. 2) Milano. "
                         "3) Torino. 10",
                         "5", "0",
                         "FUORI. TEMPO",  // while it shows, with nothing waited for
                     }));
}

}  // namespace
