// What the classroom reads and writes: the question file (the program's own
// reader, incomplete questions left out), the results CSV and its name, the
// QR code of the address.
#include <filesystem>
#include <fstream>

#include "classroom/qr_code.h"
#include "classroom/question_record.h"
#include "classroom/quiz_source.h"
#include "classroom/results_csv.h"
#include "classroom/server/results_file.h"
#include "classroom/server/routes.h"
#include "classroom/spreadsheet_csv.h"
#include "classroom_fixture.h"
#include "platform/cp437.h"

namespace classroom_test {
namespace {

// Follows a question list from bytes on disk to a Quiz, and a game from its answers to CSV text, a
// file name and a file, then checks the QR drawing and the route that hands the results out. Tests
// that touch the disk share this fixture, which gives each a temporary directory and removes it
// afterwards. The others build games in memory from a seeded random source, so a draw can be
// repeated; what was drawn is read back from the game.
class ClassFiles : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("zamo-classroom-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not share files.
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path p = dir / name;
        // Binary mode keeps bytes such as \xBA and line ends as given. The unnamed stream closes
        // at the end of the statement, so the file is complete before its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
};

TEST_F(ClassFiles, TheListLeavesOutItsIncompleteQuestions) {
    // The first record is the header, not a question: its text holds the time and its last number
    // how many to ask. Of the six that follow, four lack a text, an answer or a right choice from
    // 1 to 3. The trailing "avanzo" is too short to be a record and is passed over.
    const std::string path = write(
        "VERIFICA.ZMO",
        questionRecord("1500", {"ZAMO V5.0 - Edizione per Linux", "Data:  5/ 3/1994", ""}, 9) +
            questionRecord("Capitale d'Italia?\xBAScegli", {"Roma", "Milano", "Napoli"}, 1) +
            questionRecord("Senza risposta giusta", {"a", "b", "c"}, 0) +
            questionRecord("Una risposta vuota", {"a", "", "c"}, 2) +
            questionRecord("", {"a", "b", "c"}, 2) +
            questionRecord("Risposta giusta 5", {"a", "b", "c"}, 5) +
            questionRecord("Quanto fa 2+2?", {"3", "4", "5"}, 2) + "avanzo");
    Quiz quiz;
    std::string reason;
    ASSERT_TRUE(loadQuiz(path, quiz, reason)) << reason;
    ASSERT_EQ(quiz.questions.size(), 2u);
    EXPECT_EQ(quiz.questions[0].listNumber, 1);
    EXPECT_EQ(quiz.questions[0].text, "Capitale d'Italia?\xBAScegli");
    // Numbers are places in the file, counted after the header, so the last question stays 6
    // although it is only the second one kept.
    EXPECT_EQ(quiz.questions[1].listNumber, 6);
    EXPECT_EQ(quiz.questions[1].answers[1], "4");
    EXPECT_EQ(quiz.questions[1].correctAnswer, 2);
    EXPECT_EQ(quiz.leftOut, (std::vector<int>{2, 3, 4, 5}));
    // The header's 1500 is in hundredths of a second.
    EXPECT_EQ(quiz.answerSeconds, 15);
    EXPECT_EQ(quiz.askCount, 2);  // the header's 9, within the complete questions
}

TEST_F(ClassFiles, AListWithNothingToPlayIsRefused) {
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // A list with this header alone gives the same reason as an empty file; one with only
    // incomplete questions has a reason of its own.
    const std::string header = questionRecord("2000", {"", "", ""}, 1);
    const Case cases[] = {
        {"", "il file non contiene domande"},
        {header, "il file non contiene domande"},
        {header + questionRecord("Incompleta", {"a", "b", ""}, 1),
         "nessuna domanda del file è completa"},
    };
    for (const Case& c : cases) {
        Quiz quiz;
        std::string reason;
        EXPECT_FALSE(loadQuiz(write("X.ZMO", c.bytes), quiz, reason));
        EXPECT_EQ(reason, c.reason);
    }
    Quiz quiz;
    std::string reason;
    EXPECT_FALSE(loadQuiz((dir / "MANCA.ZMO").string(), quiz, reason));
    EXPECT_EQ(reason, "il file non esiste");
    // A directory exists but cannot be read as a list; only the refusal is checked here, not its
    // wording.
    EXPECT_FALSE(loadQuiz(dir.string(), quiz, reason));
}

// A header time below a second still gives a countdown of one.
TEST_F(ClassFiles, TheAnswerTimeIsAtLeastASecond) {
    Quiz quiz;
    std::string reason;
    ASSERT_TRUE(loadQuiz(write("X.ZMO", questionRecord("50", {"", "", ""}, 0) +
                                            questionRecord("Q", {"a", "b", "c"}, 3)),
                         quiz, reason));
    // 50 hundredths come to 0 whole seconds, which is raised to 1.
    EXPECT_EQ(quiz.answerSeconds, 1);
    // The header asks for 0 questions; the count is raised to 1 as well.
    EXPECT_EQ(quiz.askCount, 1);
}

TEST(ClassResults, OneRowAPupilInTheOrderOfTheRanking) {
    SeededRandomness random(2);
    Game game(numberedQuiz(3, 2, 10), random);
    const PlayerId anna = joinAs(game, "Anna, \"la prima\"");
    const PlayerId bruno = joinAs(game, "Nicol\xC3\xB2");
    joinAs(game, "Carla");
    // With all at zero, the rows follow the order of joining. A name holding a comma or a quote is
    // wrapped in quotes and its own quotes are doubled.
    EXPECT_EQ(resultsCsv(game),
              "posto,nome,punti,risposte giuste,tempo totale (ms)\r\n"
              "1,\"Anna, \"\"la prima\"\"\",0,0,0\r\n"
              "2,Nicolò,0,0,0\r\n"
              "3,Carla,0,0,0\r\n");
    game.start(0);
    const QuizQuestion first = game.currentQuestion();
    game.answer(bruno, 1, first.correctAnswer, 1234);
    // The remainder of 3 plus 1 turns 1, 2, 3 into 2, 3, 1: still a valid choice, but not the
    // right one.
    game.answer(anna, 1, first.correctAnswer % 3 + 1, 500);
    // The open question is not in the file until it closes.
    EXPECT_EQ(resultsCsv(game).substr(0, 52),
              "posto,nome,punti,risposte giuste,tempo totale (ms)\r\n");
    // The third pupil has not answered, so the question stays open until its time is up.
    game.timeUp(answerrule::windowMs(10));
    const std::string n = std::to_string(first.listNumber),
                      right = std::to_string(first.correctAnswer);
    // At 1234 ms the countdown shows 9, hence 900 points. A wrong answer earns nothing but its 500
    // ms are counted; no answer costs the whole window, 10980 ms, and leaves both cells of the
    // question empty.
    EXPECT_EQ(resultsCsv(game),
              "posto,nome,punti,risposte giuste,tempo totale (ms),domanda 1 (n. " + n +
                  " - giusta " + right +
                  "): risposta,domanda 1: tempo (ms)\r\n"
                  "1,Nicolò,900,1,1234," +
                  right +
                  ",1234\r\n"
                  "2,\"Anna, \"\"la prima\"\"\",0,0,500," +
                  std::to_string(first.correctAnswer % 3 + 1) +
                  ",500\r\n"
                  "3,Carla,0,0,10980,,\r\n");
}

// A cell a spreadsheet would take for a formula gets a ' in front, in the
// names and in every other cell.
TEST(ClassResults, NoCellIsAFormula) {
    struct Case {
        const char* cell;
        const char* written;
    };
    // clang-format off
    const Case cases[] = {
        {"=1+1", "'=1+1"},         {"+39 333", "'+39 333"},  {"-Anna", "'-Anna"},
        {"@SUM(A1)", "'@SUM(A1)"}, {"\tx", "'\tx"},         {"\rx", "'\rx"},
        {"Anna=1", "Anna=1"},      {"'quoted", "'quoted"},   {"", ""},
        {"120", "120"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(spreadsheetSafe(c.cell), c.written) << c.cell;
    SeededRandomness random(2);
    Game game(numberedQuiz(3, 2, 10), random);
    joinAs(game, "=HYPERLINK(\"x\")");
    joinAs(game, "@SUM(A1)");
    // The ' is put in before the CSV quoting, so it stands inside the quotes of the first name.
    EXPECT_EQ(resultsCsv(game),
              "posto,nome,punti,risposte giuste,tempo totale (ms)\r\n"
              "1,\"'=HYPERLINK(\"\"x\"\")\",0,0,0\r\n"
              "2,'@SUM(A1),0,0,0\r\n");
}

// A pupil taken out is no longer ranked, and stays in the file after the
// others, marked, with what they answered while in the game.
TEST(ClassResults, APupilTakenOutKeepsTheirAnswers) {
    SeededRandomness random(2);
    Game game(numberedQuiz(3, 2, 10), random);
    const PlayerId anna = joinAs(game, "Anna");
    const PlayerId bruno = joinAs(game, "Bruno");
    game.start(0);
    const int right = game.currentQuestion().correctAnswer;
    game.answer(anna, 1, right, 2500);
    game.answer(bruno, 1, right, 1500);
    // Both pupils have answered, so the question is already closed and this leads to the ranking,
    // without a timeUp.
    game.next(0);
    game.remove(anna, 3000);
    // Opens the second question at 4000 with one pupil left, who lets it run out.
    game.next(4000);
    game.timeUp(4000 + answerrule::windowMs(10));
    const std::string csv = resultsCsv(game);
    const std::string r = std::to_string(right);
    // The remaining pupil's total is 1500 + 10980 = 12480 ms. The removed one keeps 2500: the
    // question asked after the removal adds no time, only two empty cells, and "tolto" stands
    // where the place would be.
    EXPECT_NE(csv.find("\r\n1,Bruno,900,1,12480," + r + ",1500,,\r\ntolto,Anna,800,1,2500," + r +
                       ",2500,,\r\n"),
              std::string::npos)
        << csv;
    ASSERT_EQ(game.removedPlayers().size(), 1u);
    EXPECT_TRUE(game.removedPlayers()[0].removed);
    EXPECT_EQ(game.ranking().size(), 1u);
}

TEST(ClassResults, TheFileIsNamedAfterTheListAndTheStart) {
    std::tm start{};
    // std::tm counts years from 1900 and months from 0, so month 11 is printed as 12.
    start.tm_year = 2026 - 1900;
    start.tm_mon = 11;
    start.tm_mday = 22;
    start.tm_hour = 10;
    start.tm_min = 30;
    EXPECT_EQ(resultsPath("/scuola/3B/VERIFICA.ZMO", start, 1),
              "/scuola/3B/VERIFICA-2026-12-22-1030.csv");
    // The last argument tells apart games of the same minute: 1 adds nothing, 2 adds "-2". A list
    // given without a directory yields a path without one.
    EXPECT_EQ(resultsPath("VERIFICA.ZMO", start, 2), "VERIFICA-2026-12-22-1030-2.csv");
}

TEST(ClassQrCode, TheAddressAsSvgAndAsBlocks) {
    const std::optional<QrCode> code = encodeQr("http://127.0.0.1:65535/");
    ASSERT_TRUE(code);
    // QR codes measure 21, 25, 29 and so on, four modules more each time.
    EXPECT_EQ((code->width - 21) % 4, 0);
    // The finder pattern of the top-left corner: a dark ring, a light ring, a
    // dark centre.
    EXPECT_TRUE(code->darkAt(0, 0));
    EXPECT_FALSE(code->darkAt(1, 1));
    EXPECT_TRUE(code->darkAt(3, 3));
    // This module is in the light border that separates the finder from the data.
    EXPECT_FALSE(code->darkAt(7, 7));
    const std::string svg = qrSvg(*code);
    // The SVG has a margin of four modules on each side, which is also why the finder's edge
    // starts at 4 4.
    const std::string side = std::to_string(code->width + 8);
    EXPECT_NE(svg.find("viewBox=\"0 0 " + side + " " + side + "\""), std::string::npos);
    EXPECT_NE(svg.find("M4 4h7v1h-7z"), std::string::npos);  // the finder's top edge
    const std::vector<std::string> lines = qrBlockLines(*code);
    // The text has a margin of two modules a side and packs two rows into a line, rounding up: a
    // width of 25 gives 29 rows and 15 lines.
    EXPECT_EQ(lines.size(), static_cast<std::size_t>((code->width + 5) / 2));
    for (const std::string& line : lines) EXPECT_EQ(line.size(), code->width + 4u);
    // Light on dark: the quiet zone is full blocks; below the finder's dark
    // top edge its light ring shows as lower halves.
    EXPECT_EQ(lines[0], std::string(code->width + 4, '\xDB'));
    // The first line was all margin, so this one holds the code's rows 0 and 1. The finder's two
    // sides are dark in both and give spaces; the five modules between are dark above and light
    // below.
    EXPECT_EQ(lines[1].substr(2, 7), " " + std::string(5, '\xDC') + " ");
}

}  // namespace
}  // namespace classroom_test

namespace classroom_test {
namespace {

// The file on disk is always a whole one: written under a temporary name and
// renamed; where it cannot be written, the reason names it.
TEST_F(ClassFiles, TheResultsFileIsWrittenWholeOrNotAtAll) {
    server::ResultsFile results((dir / "VERIFICA.ZMO").string());
    // Settles the name, so both writes below go to the same file.
    results.beginGame();
    EXPECT_EQ(results.fileName().substr(0, 9), "VERIFICA-");
    std::string error;
    ASSERT_TRUE(results.write("posto,nome\r\n", error)) << error;
    ASSERT_TRUE(results.write("posto,nome\r\n1,Anna\r\n", error)) << error;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename());
    // One entry in the directory means that no temporary file is left behind, and the content read
    // next shows that the second write replaced the first.
    EXPECT_EQ(names, std::vector<std::string>{results.fileName()});
    std::ifstream in(results.path(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "posto,nome\r\n1,Anna\r\n");
    // A second game of the same minute has a name of its own.
    server::ResultsFile again((dir / "VERIFICA.ZMO").string());
    again.beginGame();
    // A separate object given the same list must still avoid the file already there.
    EXPECT_NE(again.path(), results.path());

    // The directory "manca" is not there and write does not create it, so it fails and fills in
    // the error.
    server::ResultsFile nowhere((dir / "manca" / "VERIFICA.ZMO").string());
    EXPECT_FALSE(nowhere.write("x", error));
    EXPECT_NE(error.find("manca"), std::string::npos) << error;
}

TEST(ClassRoutes, TheResultsOnlyWithTheSecretAndUnderASafeName) {
    SeededRandomness random(4);
    Classroom room(numberedQuiz(2, 1, 10), random);
    // Inside the header's quoted file name a quote would end the value and a line break would end
    // the header, so each of the three characters comes out as an underscore.
    const std::string svg = "<svg/>", name = "VER\"I\r\nFICA.csv";
    const server::RouteContext context{room, svg, name};
    EXPECT_EQ(server::route("GET", "/risultati.csv", context).status, 403);
    // One character too many is enough for a refusal: the whole secret is compared. The x=1 in
    // front shows that k is found by name, not by position.
    EXPECT_EQ(server::route("GET", "/risultati.csv?x=1&k=" + room.secret() + "0", context).status,
              403);
    const server::Reply reply =
        server::route("GET", "/risultati.csv?x=1&k=" + room.secret(), context);
    EXPECT_EQ(reply.status, 200);
    ASSERT_EQ(reply.headers.size(), 1u);
    EXPECT_EQ(reply.headers[0].second, "attachment; filename=\"VER_I__FICA.csv\"");
    EXPECT_EQ(server::route("POST", "/", context).status, 405);
    EXPECT_EQ(server::route("GET", "/alunno.js?v=2", context).status, 200);
    // Paths are matched with their case, while the query after the ? above plays no part in
    // finding the page.
    EXPECT_EQ(server::route("GET", "/ALUNNO.JS", context).status, 404);
}

}  // namespace
}  // namespace classroom_test
