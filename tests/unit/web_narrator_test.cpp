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
#include "game/play.h"
#include "graph_fixture.h"
#include "hosts/common/text_renderer.h"
#include "hosts/web/narrator.h"
#include "hosts/web/screen_reading.h"
#include "list/question_list.h"
#include "platform/random.h"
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
                        "",  // nothing changed
                        // The prompt's box, not the menu under it; its arrow
                        // and bars are drawing.
                        "BACK TO DOS ? [s/n]",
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
    // A new screen: everything on it from the top, each empty field's label
    // a sentence of its own.
    EXPECT_TRUE(
        log_[0].starts_with("DOMANDA NUMERO: 1. Testo. Risposta 1. Risposta 2. Risposta 3. "
                            "Risposta Corretta: 0. Tasti: Cursore"))
        << log_[0];
    EXPECT_TRUE(log_[0].ends_with("F3=Accoda a Dom Attuali")) << log_[0];
    EXPECT_EQ(log_[1], "");  // what was typed is not said again
    EXPECT_EQ(log_[2], "Risposta 1:");
    EXPECT_EQ(log_[3], "");
    // The next question: each field that changed with its label, the text
    // whole across the screen's edge, then the empty field the cursor is in.
    EXPECT_EQ(log_[4], "DOMANDA NUMERO: 2. Testo: " + longText + ". Risposta 1:");
}

TEST_F(Narration, AnotherQuestionIsSaidFieldByFieldWithTheLabels) {
    clearMemory();
    questionCount = 2;
    questions[1].text.assign("Chi dipinse la\xBAGioconda?");
    questions[1].answers[0].assign("Leonardo");
    questions[1].answers[1].assign("Raffaello");
    questions[1].answers[2].assign("Giotto");
    questions[1].correctAnswer = 1;
    questions[2].text.assign("Quanto fa 2+2?");
    questions[2].answers[0].assign("quattro");
    questions[2].answers[1].assign("cinque");
    questions[2].answers[2].assign("");
    questions[2].correctAnswer = 1;
    StepHost host({sayThen({"F10"}), sayThen({"F9"}), sayThen({"Esc"})});
    editQuestions();
    ASSERT_TRUE(host.finished());
    ASSERT_EQ(log_.size(), 3u);
    // The line break of a text (║) is no full stop.
    EXPECT_TRUE(
        log_[0].starts_with("DOMANDA NUMERO: 1. Testo: Chi dipinse la Gioconda? "
                            "Risposta 1: Leonardo. Risposta 2: Raffaello. Risposta 3: "
                            "Giotto. Risposta Corretta: 1. Tasti:"))
        << log_[0];
    // What the two questions share (the right answer) is not said again; an
    // answer that went is its label alone.
    EXPECT_EQ(log_[1],
              "DOMANDA NUMERO: 2. Testo: Quanto fa 2+2? Risposta 1: quattro. Risposta 2: cinque. "
              "Risposta 3:");
    EXPECT_EQ(log_[2],
              "DOMANDA NUMERO: 1. Testo: Chi dipinse la Gioconda? Risposta 1: Leonardo. "
              "Risposta 2: Raffaello. Risposta 3: Giotto");
}

TEST_F(Narration, ItSpeaksOnceTheScreenHasSettledOrTheProgramWaits) {
    crt::clrScr();
    bios::setCursorType(bios::CursorHidden);
    web::Narrator narrator;
    EXPECT_EQ(narrator.update(web::shownScreen(), false, 0), "");
    crt::gotoXY(1, 1);
    crt::write("Programma ZAMO caricato!");
    EXPECT_EQ(narrator.update(web::shownScreen(), false, 100), "");
    EXPECT_EQ(narrator.update(web::shownScreen(), false, 100 + web::Narrator::QuietMs - 1), "");
    EXPECT_EQ(narrator.update(web::shownScreen(), false, 100 + web::Narrator::QuietMs),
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

// The on-screen keys follow the screen: the editor's own while its keys show
// (under its dialogs too), the menus' elsewhere. A tap is a key only where no
// menu shows and no cursor waits (a message, the title screen).
TEST_F(Narration, TheOnScreenKeysFollowTheScreenAndATapIsAKeyWhereNothingElseTakesIt) {
    clearMemory();
    questionCount = 2;
    struct Seen {
        web::KeySet keys;
        bool tapIsAKey;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    const auto look = [&](std::vector<std::string_view> names) {
        return [&seen, names] {
            const bool cursor = hosts::cursorRows(bios::cursorType()).visible;
            seen.push_back({web::keysFor(crt::screen()), web::tapIsAKey(crt::screen(), cursor)});
            for (const std::string_view name : names) hostinput::typeAheadNamed(name);
        };
    };
    StepHost host({look({"Ctrl+C"}), look({"Esc"}), look({"Esc"})});
    editQuestions();
    ASSERT_TRUE(host.finished());
    StepHost menu({look({"3", "Enter", "s"})});
    mainMenu();
    crt::clrScr();
    bios::setCursorType(bios::CursorHidden);
    crt::write("Programma ZAMO caricato!");
    seen.push_back({web::keysFor(crt::screen()), web::tapIsAKey(crt::screen(), false)});
    EXPECT_EQ(seen, (std::vector<Seen>{
                        {web::KeySet::Editor, false},  // a field, the cursor in it
                        {web::KeySet::Editor, false},  // the copy dialog's number
                        {web::KeySet::Editor, false},
                        {web::KeySet::Menus, false},  // a menu
                        {web::KeySet::Menus, true},   // a message
                    }));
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
            if (++column > crt::Columns) {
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

// --- a table of screens and what is said of them ----------------------------------

// A text screen written row by row: text from a column in a colour; a text
// that reaches the last column goes on on the next row, as the console's does.
struct Written {
    int column, row;
    std::string_view cp437;
    std::uint8_t attr = 0x1F;
};
crt::Screen screenOf(const std::vector<Written>& texts) {
    crt::Screen screen{};
    for (auto& row : screen)
        for (auto& cell : row) cell = {' ', 0x1F};
    for (const Written& w : texts) {
        int column = w.column, row = w.row;
        for (const char c : w.cp437) {
            screen[row - 1][column - 1] = {static_cast<std::uint8_t>(c), w.attr};
            if (++column > crt::Columns) {
                column = 1;
                ++row;
            }
        }
    }
    return screen;
}

// What is said when the text screen goes from one picture to the next (the
// first said whole before), the cursor hidden.
TEST(NarratorCases, TheTextScreenIsSaidAsAPersonReadsIt) {
    constexpr std::uint8_t label = 0x1E, field = 0x70;
    struct Case {
        const char* what;
        std::vector<Written> before, after;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"a word cut by the screen's edge is one word",
         {},
         {{69, 5, "Controlla l'ERRORE presto"}},
         "Controlla l'ERRORE presto"},
        {"the next line in lower case goes on the sentence",
         {},
         {{10, 8, "Premi un tasto qualsiasi per"}, {10, 9, "utilizzare lo speaker sonoro"}},
         "Premi un tasto qualsiasi per utilizzare lo speaker sonoro"},
        {"a line in capitals goes on in capitals",
         {},
         {{36, 11, "BACK\x11\xF0\xF0"}, {38, 12, "TO DOS ? [s/n]"}},
         "BACK TO DOS ? [s/n]"},
        {"a new line with a capital is a new sentence",
         {},
         {{5, 3, "Disk Drive operativi: A,B,C"}, {5, 4, "Scegli il drive"}},
         "Disk Drive operativi: A,B,C. Scegli il drive"},
        {"lines far apart are apart",
         {},
         {{5, 3, "Premi un tasto"}, {5, 5, "per continuare"}},
         "Premi un tasto. per continuare"},
        {"the entries of a list stay apart",
         {},
         {{5, 3, "1) Roma"}, {5, 4, "2) milano"}},
         "1) Roma. 2) milano"},
        {"arrows and bars are drawing; the Enter key's picture is its name",
         {},
         {{2, 24, "Dir:A: (Crsr,Tab,\x11\xD9,Esc)"}, {40, 20, "\x11\xC4\xC4Selezionato"}},
         "Selezionato. Dir:A: (Crsr,Tab,Invio,Esc)"},
        {"a sign alone between blanks is a sign",
         {},
         {{5, 3, "a \xF0 b (mod 3)"}},
         "a ≡ b (mod 3)"},
        {"a value that changed is said with its label",
         {{1, 8, "Risposta  1: ", label}, {14, 8, "Roma", field}},
         {{1, 8, "Risposta  1: ", label}, {14, 8, "Milano", field}},
         "Risposta 1: Milano"},
        {"a value that went is its label alone",
         {{1, 8, "Risposta  1: ", label}, {14, 8, "Roma", field}},
         {{1, 8, "Risposta  1: ", label}},
         "Risposta 1:"},
        {"a changed word of a row in one colour is not a labelled value",
         {{4, 24, "Tasti di Edit: Ctrl + (C)opia", label}},
         {{4, 24, "Tasti di Edit: Ctrl + (M)uovi", label}},
         "(M)uovi"},
        {"only drawing changed: nothing",
         {{8, 3, "Roma\xB1", field}},
         {{8, 3, "Roma ", field}},
         ""},
    };
    for (const Case& c : cases) {
        web::Narrator narrator;
        const crt::Screen before = screenOf(c.before);
        const crt::Screen after = screenOf(c.after);
        web::ShownScreen shown;
        shown.screen = &before;
        shown.changes = 1;
        narrator.update(shown, true, 0);
        shown.screen = &after;
        shown.changes = 2;
        EXPECT_EQ(narrator.update(shown, true, 10), c.said) << c.what;
    }
}

// What is said as the picture's texts come and go: a sequence of pictures,
// each with what is said of it.
TEST(NarratorCases, ThePicturesTextsAreSaidAsAPersonReadsThem) {
    using graph::view::TextItem;
    const TextItem score{480, 10, 40, 30, "0"}, scoreLabel{460, 50, 40, 8, "Punti"};
    const TextItem timeLabel{330, 50, 40, 8, "Tempo"};
    const auto time = [](const char* left) { return TextItem{340, 10, 30, 30, left}; };
    const auto answer = [](int n, const char* text) {
        return TextItem{20, 370 + 20 * n, 150, 16, std::string(" ") + char('0' + n) + ") " + text};
    };
    struct Step {
        std::vector<TextItem> texts;
        std::string said;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"a word over two lines, two words over two lines",
         {{{{500, 300, 40, 20, "ERR"}, {500, 330, 40, 20, "ORE"}}, "ERRORE"},
          {{{500, 300, 60, 20, "FUORI"}, {500, 330, 60, 20, "TEMPO"}}, "FUORI TEMPO"},
          {{{500, 300, 60, 20, "GAME"}, {500, 330, 60, 20, "OVER"}}, "GAME OVER"}}},
        {"a text's lines are one text; counters and answers stay apart",
         {{{{200, 195, 140, 16, "Chi ha scritto la"},
            {180, 215, 180, 16, "Divina Commedia?"},
            {6, 15, 100, 18, "Dom   1 di   2"},
            {6, 35, 100, 18, "Num Dom:  2"},
            answer(1, "Dante"),
            answer(2, "Petrarca")},
           "Chi ha scritto la Divina Commedia? Dom 1 di 2. Num Dom: 2. 1) Dante. 2) Petrarca"}}},
        {"numbers with their labels; the time left every five; the score again with its label",
         {{{timeLabel, scoreLabel, score, time("7")}, "Punti: 0. Tempo: 7"},
          {{timeLabel, scoreLabel, score, time("6")}, ""},
          {{timeLabel, scoreLabel, score, time("5")}, "5"},
          {{timeLabel, scoreLabel, score, time("0")}, "0"},
          {{timeLabel, scoreLabel, score, time("0"), {512, 340, 20, 30, "0"}}, ""},
          {{timeLabel, scoreLabel, {480, 10, 40, 30, "500"}, time("0")}, "Punti: 500"}}},
        {"a question of digits too many to count is a text",
         {{{{100, 200, 400, 16, "123456789012345678901234567890"}},
           "123456789012345678901234567890"},
          {{{100, 200, 400, 16, "123456789012345678901234567891"}},
           "123456789012345678901234567891"}}},
        {"the same answers drawn again after they went are said again",
         {{{answer(1, "Vero"), answer(2, "Falso")}, "1) Vero. 2) Falso"},
          {{}, ""},
          {{answer(1, "Vero"), answer(2, "Falso")}, "1) Vero. 2) Falso"},
          {{answer(1, "Vero"), answer(2, "Falso")}, ""}}},
    };
    for (const Case& c : cases) {
        web::Narrator narrator;
        std::uint64_t changes = 0;
        std::int64_t nowMs = 0;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            web::ShownScreen shown;
            shown.graphics = true;
            shown.changes = ++changes;
            shown.texts = &c.steps[i].texts;
            EXPECT_EQ(narrator.update(shown, true, nowMs += 10), c.steps[i].said)
                << c.what << ", step " << i + 1;
        }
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
        if (text.empty()) return;
        said_.push_back(text);
        if (keyFor_) {
            if (const std::string_view key = keyFor_(text); !key.empty()) {
                hostinput::typeAheadNamed(key);
            }
        }
    }
    void waitForInput(int) override {}
    bool canShowGraphics() const override { return true; }

    web::Narrator narrator_;
    std::vector<std::string> said_;
    int idlePolls_ = 0;
    // The key typed once a text is said, if any.
    std::function<std::string_view(const std::string&)> keyFor_;
    int answered_ = 0;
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
                         // Once the answers are typed and the clock runs: all that is new,
                         // the time with its label.
                         "ZAMO. Punti. Qual è la capitale d'Italia? 1) Roma. 2) Milano. "
                         "3) Torino. Tempo: 10",
                         "5", "0",
                         "FUORI TEMPO",  // while it shows, with nothing waited for; one line
                     }));
}

// A whole game of three questions with the same answers: the first answered
// right, the second wrong, the third left to time out; then the score pages.
TEST_F(NarratedGame, AWholeGameSaysEachQuestionTheScoreWithItsLabelAndEachEndOnce) {
    const char* texts[] = {"Roma \x8A in Italia?", "Parigi \x8A in\xBAGermania?", "Oslo?"};
    for (int n = 1; n <= 3; ++n) {
        questions[n].text.assign(texts[n - 1]);
        questions[n].answers[0].assign("Vero");
        questions[n].answers[1].assign("Falso");
        questions[n].answers[2].assign("Non so");
        questions[n].correctAnswer = 1;
    }
    questionCount = askCount = 3;
    answerTime = 500;
    listFileName = "A:\\VERIFICA.ZMO";
    soundOn = false;
    rng::setSeed(7);
    keyFor_ = [this](const std::string& text) -> std::string_view {
        if (text.find("3) Non so") != std::string::npos && answered_ < 2)
            return answered_++ ? "2" : "1";
        if (text.starts_with("PUNTEGGIO") || text.starts_with("Nome Del ZamoFile")) return "Enter";
        return {};
    };
    playGame();
    EXPECT_EQ(said_, (std::vector<std::string>{
                         // The labels once, each with its number.
                         "ZAMO. Punti: 0. Dom 1 di 3. Num Dom: 1. Dom Ok : 0. Roma è in Italia? "
                         "1) Vero. 2) Falso. 3) Non so. Tempo: 5",
                         "1",
                         "OK",
                         // The score with its label; the same answers again.
                         "Punti: 500. Dom 2 di 3. Num Dom: 3. Dom Ok : 1. Oslo? 1) Vero. "
                         "2) Falso. 3) Non so",
                         "2",
                         "ERRORE",  // one word over two lines
                         // A line break of the question is no full stop.
                         "Dom 3 di 3. Num Dom: 2. Parigi è in Germania? 1) Vero. 2) Falso. "
                         "3) Non so",
                         "0",  // the time's 0, and the 0 of the time-out on the clock
                         "FUORI TEMPO",
                         "PUNTEGGIO. 500",
                         "Nome Del ZamoFile: VERIFICA. Numero Domande In Memoria: 3. Numero "
                         "Domande da Chiedere: 3. Tempo Massimo Per Ogni Domanda (in secondi): 5. "
                         "Numero Domande Risposte Correttamente: 1. Numero Domande Risposte "
                         "Erratamente: 2. Punteggio Effettuato (100 pt x sec rimasti): 500. "
                         "Punteggio Massimo Raggiungibile: 1500",
                     }));
}

}  // namespace
