// What the register tells the teacher: per class, per pupil, per question,
// and the export for a spreadsheet.
#include "classroom/registro/export_csv.h"
#include "classroom/registro/reports.h"
#include "classroom/spreadsheet_csv.h"
#include "platform/cp437.h"
#include "registro_fixture.h"

namespace registro_test {
namespace {

using nlohmann::json;

// Two games of one class on one list, and a third on another list:
//   Monday    VERIFICA.ZMO  Anna 2/2 right, Bruno 1/2, Carla none answered
//   Friday    VERIFICA.ZMO  Anna 1/2, Bruno 2/2 (Carla absent)
//   Saturday  STORIA.ZMO    Anna 0/1
class TwoGames : public RegistroFiles {
  protected:
    std::unique_ptr<Registro> r;
    Id classId = 0;
    // The numbers 3 and 7 are those of the list, chosen to differ from the places 1 and 2 in the
    // game. The byte 0xBA inside the first text has to come out of the reports as a line break.
    std::vector<classroom::QuizQuestion> verifica = {
        question(3, "Capitale d'Italia?\xBAScegli", 1, {"Roma", "Milano", "Napoli"}),
        question(7, "Quanto fa 2+2?", 2, {"3", "4", "5"})};
    void SetUp() override {
        RegistroFiles::SetUp();
        r = std::make_unique<Registro>(file());
        classId = r->ensureClass("3A");
        std::vector<ClassListProblem> problems;
        // The list goes in before any game, so that Dario, who never plays, is still a pupil of
        // the class. The reports below count on him for their empty cases.
        r->applyClassList(classId, readClassList("Anna\nBruno\nCarla\nDario\n", problems));
        playGame(*r, classId, "/scuola/VERIFICA.ZMO", "2026-03-02 10:30:00", verifica,
                 {{"Anna", {1, 2}}, {"Bruno", {3, 2}}, {"Carla", {0, 0}}});
        // The choices follow the order in which the questions are asked, and here that order is
        // turned round. Anna's 3 is therefore a wrong answer to 2+2 and her 1 a right answer to
        // the capital. The names come in another case and must still find Monday's pupils.
        playGame(*r, classId, "/scuola/VERIFICA.ZMO", "2026-03-06 09:00:00",
                 {verifica[1], verifica[0]}, {{"anna", {3, 1}}, {"BRUNO", {2, 1}}});
        playGame(*r, classId, "STORIA.ZMO", "2026-03-07 09:00:00",
                 {question(1, "Anno della scoperta dell'America?", 3, {"1291", "1392", "1492"})},
                 {{"Anna", {2}}});
    }
    // Looks the pupil up by the exact spelling of the class list, and gives 0 when nobody has it.
    Id pupil(const std::string& name) {
        for (const ClassPupil& p : r->classPupils(classId))
            if (p.name == name) return p.id;
        return 0;
    }
};

TEST_F(TwoGames, TheClassReportListsItsGamesAndWhoPlayed) {
    const json report = classReport(*r, classId);
    EXPECT_EQ(report["classe"]["nome"], "3A");
    ASSERT_EQ(report["partite"].size(), 3u);
    const json& monday = report["partite"][0];
    EXPECT_EQ(monday["data"], "2026-03-02 10:30:00");
    EXPECT_EQ(monday["elenco"], "VERIFICA.ZMO");
    EXPECT_EQ(monday["domande"], 2);
    ASSERT_EQ(monday["giocatori"].size(), 3u);
    EXPECT_EQ(monday["giocatori"][0]["nome"], "Anna");
    // These games give 100 points for each right answer, so two right make 200 and Bruno's one
    // makes 100 in the export further down.
    EXPECT_EQ(monday["giocatori"][0]["punti"], 200);
    EXPECT_EQ(monday["giocatori"][0]["voto"]["testo"], "10");
    EXPECT_EQ(monday["giocatori"][1]["nome"], "Bruno");
    EXPECT_EQ(monday["giocatori"][1]["voto"]["valore"], 5.0);  // 1 of 2 right, below 60%
    EXPECT_EQ(monday["giocatori"][2]["nome"], "Carla");
    EXPECT_EQ(monday["giocatori"][2]["voto"]["testo"], "1");  // nothing answered
    // VERIFICA.ZMO was played twice but is listed once, by its file name without the folder.
    EXPECT_EQ(report["elenchi"], json::array({"VERIFICA.ZMO", "STORIA.ZMO"}));
    ASSERT_EQ(report["alunni"].size(), 4u);
    EXPECT_EQ(report["alunni"][3]["nome"], "Dario");
    EXPECT_EQ(report["alunni"][3]["partite"], 0);
    EXPECT_TRUE(report["alunni"][3]["media"].is_null());
    EXPECT_EQ(report["alunni"][0]["media"]["testo"], "5,33");  // (10 + 5 + 1) / 3
    // An id that no class has gives null, while no id at all asks for the games without a class.
    // That is a real report, here with an empty list of games.
    EXPECT_TRUE(classReport(*r, classId + 100).is_null());
    EXPECT_EQ(classReport(*r, std::nullopt)["partite"].size(), 0u);

    const json classes = classesReport(*r);
    ASSERT_EQ(classes["classi"].size(), 1u);
    EXPECT_EQ(classes["classi"][0]["alunni"], 4);
    EXPECT_EQ(classes["classi"][0]["partite"], 3);
    EXPECT_EQ(classes["partiteSenzaClasse"], 0);
}

TEST_F(TwoGames, ThePupilReportHasEveryGameTheMeanAndTheTrend) {
    const json bruno = pupilReport(*r, pupil("Bruno"));
    EXPECT_EQ(bruno["alunno"]["nomeClasse"], "3A");
    ASSERT_EQ(bruno["partite"].size(), 2u);
    EXPECT_EQ(bruno["partite"][0]["giuste"], 1);
    EXPECT_EQ(bruno["partite"][0]["voto"]["testo"], "5");
    EXPECT_EQ(bruno["partite"][1]["punti"], 200);
    EXPECT_EQ(bruno["partite"][1]["partita"]["data"], "2026-03-06 09:00:00");
    // Bruno's marks are 5 and 10, so the mean is 15 / 2 = 7,50 and the trend rises by 5.
    // Saturday's game, which he missed, counts in neither.
    EXPECT_EQ(bruno["media"]["testo"], "7,50");
    EXPECT_EQ(bruno["andamento"]["parola"], "in salita");
    EXPECT_EQ(bruno["andamento"]["differenza"], 5.0);
    const json anna = pupilReport(*r, pupil("Anna"));
    EXPECT_EQ(anna["andamento"]["parola"], "in discesa");  // 1 after 10 and 5
    // Dario exists but has no games, so he gets a report whose trend is null. An id that no pupil
    // has gives null for the whole report.
    EXPECT_TRUE(pupilReport(*r, pupil("Dario"))["andamento"].is_null());
    EXPECT_TRUE(pupilReport(*r, 9999).is_null());
}

TEST_F(TwoGames, TheQuestionReportSaysWhatToTeachAgain) {
    // Friday asked the same two questions in the opposite order, so results added up by place in
    // the game would mix the two. Each question must come back once, with both games under it.
    const json report = questionsReport(*r, classId, "VERIFICA.ZMO");
    ASSERT_EQ(report["domande"].size(), 2u);
    // The capital: Anna right on Monday, Bruno wrong (3); both right on Friday.
    // 2 + 2: Anna and Bruno right on Monday; Anna wrong (3) on Friday.
    // The least known first: 3 right of 5 players for each, in list order then.
    const json& capital = report["domande"][0];
    EXPECT_EQ(capital["numero"], 3);
    EXPECT_EQ(capital["testo"], "Capitale d'Italia?\nScegli");
    EXPECT_EQ(capital["volte"], 2);
    EXPECT_EQ(capital["partite"][0]["giuste"], 1);
    // Carla was in the game but answered nothing, so she counts among the 3 players and not among
    // the 2 answers.
    EXPECT_EQ(capital["partite"][0]["giocatori"], 3);
    EXPECT_EQ(capital["partite"][0]["risposte"], 2);
    EXPECT_EQ(capital["partite"][1]["giuste"], 2);
    // Bruno's 3 on Monday is the only wrong choice this question ever got. The objects are
    // compared whole, so a further key in the report would fail here too.
    EXPECT_EQ(capital["sbagliataPiuScelta"],
              (json{{"risposta", 3}, {"testo", "Napoli"}, {"volte", 1}}));
    const json& sum = report["domande"][1];
    EXPECT_EQ(sum["numero"], 7);
    EXPECT_EQ(sum["giuste"], 3);
    EXPECT_EQ(sum["sbagliataPiuScelta"]["testo"], "5");
    const json storia = questionsReport(*r, classId, "STORIA.ZMO");
    ASSERT_EQ(storia["domande"].size(), 1u);
    EXPECT_EQ(storia["domande"][0]["sbagliataPiuScelta"]["testo"], "1392");
    EXPECT_EQ(questionsReport(*r, classId, "ALTRO.ZMO")["domande"].size(), 0u);
}

TEST_F(TwoGames, TheExportHasOneRowAPupilForAnItalianSpreadsheet) {
    // Each game takes two columns, mark and points, and the mean closes the row. Carla's Monday is
    // 1 and 0 because she played without answering, while her Friday is blank because she was
    // absent. Dario has 3 x 2 + 1 = 7 empty cells, hence seven semicolons.
    const std::string csv = classMarksCsv(*r, classId);
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "nome;2026-03-02 10:30 VERIFICA.ZMO voto;2026-03-02 10:30 VERIFICA.ZMO punti;"
              "2026-03-06 09:00 VERIFICA.ZMO voto;2026-03-06 09:00 VERIFICA.ZMO punti;"
              "2026-03-07 09:00 STORIA.ZMO voto;2026-03-07 09:00 STORIA.ZMO punti;voto\r\n"
              "Anna;10;200;5;100;1;0;5,33\r\n"
              "Bruno;5;100;10;200;;;7,50\r\n"
              "Carla;1;0;;;;;1,00\r\n"
              "Dario;;;;;;;\r\n");
    // The teacher's own pass share for every game: at 50%, one right of two is a 6.
    const std::string at50 = classMarksCsv(*r, classId, 50);
    // Only the mark changes with the share, not the points: Bruno goes from 5 to 6 on Monday, and
    // his mean becomes (6 + 10) / 2 = 8,00.
    EXPECT_NE(at50.find("Bruno;6;100;10;200;;;8,00\r\n"), std::string::npos) << at50;
}

TEST(RegistroExport, CellsAreQuotedAndFormulasKeptAsText) {
    // A spreadsheet may run a cell that begins with one of these characters as a formula, and the
    // apostrophe put before it makes it plain text.
    EXPECT_EQ(
        classroom::csvRow({"=1+1", "+39 333", "-2", "@SOMMA(A1)", "\tx", "Anna"}, ExportSeparator),
        "'=1+1;'+39 333;'-2;'@SOMMA(A1);'\tx;Anna\r\n");
    EXPECT_EQ(classroom::csvRow({"a;b", "dice \"ciao\"", "due\nrighe", ""}, ExportSeparator),
              "\"a;b\";\"dice \"\"ciao\"\"\";\"due\nrighe\";\r\n");
    // The apostrophe goes in before the quoting, so it ends up inside the quotes, as the first
    // character the spreadsheet reads in the cell.
    EXPECT_EQ(classroom::csvRow({"=A1;B1"}, ExportSeparator), "\"'=A1;B1\"\r\n");
    EXPECT_EQ(classroom::csvRow({"D'Angelo", "6,5"}, ExportSeparator), "D'Angelo;6,5\r\n");
}

TEST_F(RegistroFiles, APupilsStrangeNameReachesTheExportAsText) {
    Registro r(file());
    const Id c = r.ensureClass("3A");
    playGame(r, c, "A.ZMO", "2026-03-02 10:00:00", {question(1, "Uno?", 1)},
             {{"=1+1", {1}}, {"Nicol\x95 D'Amico", {2}}});
    const std::string csv = classMarksCsv(r, c);
    // The line end at the front of the searched text ties the match to the start of a row, so the
    // apostrophe is proved to be the cell's first character.
    EXPECT_NE(csv.find("\r\n'=1+1;10;100;10,00\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nNicolò D'Amico;1;0;1,00\r\n"), std::string::npos) << csv;
}

}  // namespace
}  // namespace registro_test
