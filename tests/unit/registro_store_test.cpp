// The register's file: its schema and version, the migration of an older
// file, the files it refuses, the class's list of names, the pupils joining,
// the answers, the deletes.
#include <SQLiteCpp/Database.h>
#include <sys/stat.h>

#include "classroom/registro/default_path.h"
#include "classroom/registro/results.h"
#include "classroom/registro/schema.h"
#include "platform/cp437.h"
#include "registro_fixture.h"

namespace registro_test {
namespace {

std::string cp(const char* utf8) {
    return cp437::fromUtf8(utf8);
}

// Reads the file byte for byte. One that doesn't exist gives an empty string, so a search in a
// -wal file works whether or not SQLite has left one.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// For lists that are meant to be good: a problem in the text fails the test here, instead of
// showing up later as a missing pupil.
std::vector<ListedName> listOf(const std::string& text) {
    std::vector<ClassListProblem> problems;
    std::vector<ListedName> names = readClassList(text, problems);
    EXPECT_TRUE(problems.empty());
    return names;
}

// Keeps the order of classPupils, which the tests compare as it stands, and turns the names back
// to UTF-8 so that they can be set against plain literals.
std::vector<std::string> namesOf(Registro& r, Id classId) {
    std::vector<std::string> names;
    for (const ClassPupil& p : r.classPupils(classId)) names.push_back(cp437::toUtf8(p.name));
    return names;
}

TEST_F(RegistroFiles, ANewFileGetsTheLatestSchemaInWalModeForTheUserAlone) {
    // Nothing here makes the folders dati and zamo, so the register has to make them itself, with
    // the permissions checked below.
    const std::string path = (dir / "dati" / "zamo" / "registro.sqlite").string();
    { Registro r(path); }
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dir / "dati" / "zamo").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A separate connection reads what is really in the file and not what the register believes.
    // WAL mode is stored in the file itself, so this connection sees it too.
    SQLite::Database db(path);
    EXPECT_EQ(schemaVersion(db), LatestSchemaVersion);
    EXPECT_EQ(applicationId(db), ApplicationId);
    EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
    for (const char* table :
         {"classes", "pupils", "games", "game_questions", "game_pupils", "answers"}) {
        EXPECT_TRUE(db.tableExists(table)) << table;
    }
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM pragma_table_info('pupils') "
                            "WHERE name = 'extra_time_percent'")
                  .getInt(),
              1);
    // Opening it again changes nothing, and makes no copy.
    Registro again(path);
    EXPECT_EQ(again.backupPath(), "");
}

TEST_F(RegistroFiles, AFileOfTheFirstVersionIsCopiedThenMigratedWithEverythingKept) {
    const std::string path = file();
    {
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Stops the migration at version 1, which gives the older schema from the same steps the
        // register runs. The block then closes the connection before the register opens the file.
        migrate(db, 1);
        db.exec(
            "INSERT INTO classes (id, name, name_key) VALUES (1, '3A', '3a');"
            "INSERT INTO pupils (id, class_id, name, name_key, listed) "
            "VALUES (1, 1, 'Nicolò', 'nicolo', 1);"
            "INSERT INTO games (id, class_id, list_file, list_name, started_at, "
            "answer_seconds, ask_count) VALUES (1, 1, 'A/VERIFICA.ZMO', 'VERIFICA.ZMO', "
            "'2026-03-02 10:30:00', 20, 1);"
            "INSERT INTO game_questions (id, game_id, number, list_number, text, answer1, "
            "answer2, answer3, right_answer) VALUES (1, 1, 1, 4, 'Capitale?', 'Roma', "
            "'Milano', 'Napoli', 1);"
            "INSERT INTO game_pupils (game_id, pupil_id) VALUES (1, 1);"
            "INSERT INTO answers (question_id, pupil_id, choice, is_right, points, "
            "elapsed_ms) VALUES (1, 1, 1, 1, 1900, 1234);");
        // Makes sure that the starting point is really old. If the column were already there, the
        // checks after the migration would prove nothing.
        ASSERT_EQ(schemaVersion(db), 1);
        ASSERT_EQ(db.execAndGet("SELECT count(*) FROM pragma_table_info('pupils') "
                                "WHERE name = 'extra_time_percent'")
                      .getInt(),
                  0);
    }
    Registro r(path);
    EXPECT_EQ(r.backupPath(), path + ".v1.bak");
    EXPECT_EQ(schemaVersion(r.database()), 2);
    const std::vector<ClassPupil> pupils = r.classPupils(*r.findClass("3a"));
    ASSERT_EQ(pupils.size(), 1u);
    // The row was written in UTF-8 and comes out in code page 437, so the register converts names
    // between its file and the game.
    EXPECT_EQ(pupils[0].name, cp("Nicolò"));
    // The row was written before the column existed, so the migration has to give it a value, and
    // that value is no extra time.
    EXPECT_EQ(pupils[0].extraTimePercent, 0);
    EXPECT_EQ(pupils[0].gamesPlayed, 1);
    const std::vector<PlayerResult> results = resultsOfGame(r, 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].points, 1900);
    // The mark is counted in halves to stay a whole number: 20 halves are a 10, for one right
    // answer out of one.
    EXPECT_EQ(results[0].markHalves(), 20);
    // The copy is the file as it was, of version 1.
    SQLite::Database copy(r.backupPath());
    // Version 1 in the copy shows that it was taken before the migration touched the file.
    EXPECT_EQ(schemaVersion(copy), 1);
    EXPECT_EQ(copy.execAndGet("SELECT points FROM answers").getInt(), 1900);
    // A second older file beside it gets a copy of its own name.
    {
        SQLite::Database db(file("other.sqlite"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        migrate(db, 1);
    }
    std::filesystem::copy_file(file("other.sqlite"), file("older.sqlite"));
    // Takes the name that the copy of older.sqlite would get. The register must then choose
    // another, v1-2, and not write over a copy that may be the only one of some other file.
    std::filesystem::copy_file(r.backupPath(), file("older.sqlite.v1.bak"));
    Registro older(file("older.sqlite"));
    EXPECT_EQ(older.backupPath(), file("older.sqlite.v1-2.bak"));
}

TEST_F(RegistroFiles, RefusesANewerFileAndOneThatIsNotARegisterLeavingThemAsTheyWere) {
    {
        SQLite::Database db(file("newer.sqlite"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        migrate(db);
        // Everything else in this file is a proper register, so the version, 7 against a latest of
        // 2, is the only ground for refusing it.
        db.exec("PRAGMA user_version = 7");
    }
    {
        SQLite::Database db(file("other.sqlite"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The version and the application id are both 0 here, as in a brand-new database, so it is
        // the table that tells this file from an empty one.
        db.exec("CREATE TABLE recipes (name TEXT)");
    }
    std::ofstream(file("text.sqlite")) << "Elenco della spesa: pane, latte\n";
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"newer.sqlite",
         "è di una versione più recente di ZAMO (formato 7, questo zamo-classe "
         "conosce fino al 2): aggiorna ZAMO. Il file resta com'è."},
        {"other.sqlite", "non è un registro di ZAMO: non lo tocco."},
        {"text.sqlite", "non è un registro di ZAMO"},
    };
    for (const Case& c : cases) {
        // The bytes are taken before the attempt and compared after it. Switching a database to
        // WAL mode already rewrites its header, so the refusal has to come before that step, and
        // no -wal file may appear either.
        const std::string before = readBytes(file(c.name));
        try {
            Registro r(file(c.name));
            ADD_FAILURE() << c.name << " was opened";
        } catch (const RegistroError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
        EXPECT_EQ(readBytes(file(c.name)), before) << c.name;
        EXPECT_FALSE(std::filesystem::exists(file(c.name) + "-wal")) << c.name;
    }
}

TEST_F(RegistroFiles, AFolderThatCannotBeMadeIsAnItalianError) {
    // A plain file stands where a folder is needed, so making the folder fails whatever rights the
    // user running the test has.
    std::ofstream(file("plain")) << "x";
    EXPECT_THROW(Registro(file("plain") + "/zamo/registro.sqlite"), RegistroError);
}

TEST_F(RegistroFiles, TheClassListAddsRenamesAndNeverRemovesAPupilWithResults) {
    Registro r(file());
    const Id c = r.ensureClass("3A");
    EXPECT_EQ(r.ensureClass("3a"), c);  // one class whatever the case
    ClassListChanges changes = r.applyClassList(c, listOf("Anna\nBruno +50%\nCarla\nDario\n"));
    EXPECT_EQ(changes.added.size(), 4u);
    EXPECT_TRUE(r.classHasList(c));
    // Anna and Carla play; a pupil let in from outside the list plays too.
    const Id game = r.beginGame({c, "VERIFICA.ZMO", "2026-03-02 10:30:00", {}});
    for (const char* name : {"anna", "CARLA"}) {
        EXPECT_EQ(r.joinPupil(game, name, false).outcome, JoinOutcome::Joined);
    }
    // The last argument is the teacher letting the pupil in. Gio is not on the list and would be
    // turned away without it, as Carla is further down.
    EXPECT_EQ(r.joinPupil(game, "Gio", true).outcome, JoinOutcome::Joined);

    // The second list: Anna's spelling changes, Bruno is gone (no results),
    // Carla is gone but has results, Gio becomes Giovanni, Elena is new.
    changes = r.applyClassList(c, listOf("ANNA +100%\nGio -> Giovanni\nDario\nElena\n"));
    EXPECT_EQ(changes.added, std::vector<std::string>{"Elena"});
    ASSERT_EQ(changes.renamed.size(), 2u);
    EXPECT_EQ(changes.renamed[0], (std::pair<std::string, std::string>{"Anna", "ANNA"}));
    EXPECT_EQ(changes.renamed[1], (std::pair<std::string, std::string>{"Gio", "Giovanni"}));
    EXPECT_EQ(changes.droppedWithoutResults, std::vector<std::string>{"Bruno"});
    EXPECT_EQ(changes.keptWithResults, std::vector<std::string>{"Carla"});
    // The pupils come back in order of name and not of the list: Giovanni is on its second line
    // and last here.
    EXPECT_EQ(namesOf(r, c),
              (std::vector<std::string>{"ANNA", "Carla", "Dario", "Elena", "Giovanni"}));
    for (const ClassPupil& p : r.classPupils(c)) {
        EXPECT_EQ(p.listed, p.name != "Carla") << p.name;
        EXPECT_EQ(p.extraTimePercent, p.name == "ANNA" ? 100 : 0) << p.name;
        // The comparison is with a bool, so it asks for exactly 1 game or 0. Joining was enough to
        // count as playing, since no question was asked.
        EXPECT_EQ(p.gamesPlayed, p.name == "ANNA" || p.name == "Carla" || p.name == "Giovanni")
            << p.name;
    }
    // Carla, off the list now, needs the teacher to come in; Giovanni is Gio.
    const Id next = r.beginGame({c, "VERIFICA.ZMO", "2026-03-03 10:30:00", {}});
    EXPECT_EQ(r.joinPupil(next, "carla", false).outcome, JoinOutcome::NotOnList);
    const JoinResult giovanni = r.joinPupil(next, "giovanni", false);
    EXPECT_EQ(giovanni.outcome, JoinOutcome::Joined);
    EXPECT_EQ(giovanni.name, "Giovanni");
    // Giovanni is last by name. His 2 games are this one and the one he joined as Gio, so the
    // rename kept his results.
    EXPECT_EQ(r.classPupils(c).back().gamesPlayed, 2);
}

TEST_F(RegistroFiles, ARenameJoinsTwoNamesOfOnePupilUnlessTheyPlayedTogether) {
    Registro r(file());
    const Id c = r.ensureClass("3A");
    const std::vector<classroom::QuizQuestion> qs = {question(1, "Uno?", 1)};
    // Without a list, the names typed are the class's names.
    playGame(r, c, "A.ZMO", "2026-03-02 10:00:00", qs, {{"Gio", {1}}, {"Anna", {2}}});
    playGame(r, c, "A.ZMO", "2026-03-03 10:00:00", qs, {{"Giovanni", {1}}, {"anna", {1}}});
    EXPECT_FALSE(r.classHasList(c));
    EXPECT_EQ(namesOf(r, c), (std::vector<std::string>{"Anna", "Gio", "Giovanni"}));
    // Gio and Giovanni played on different days: one pupil, both results.
    r.applyClassList(c, listOf("Gio -> Giovanni\nAnna\n"));
    EXPECT_EQ(namesOf(r, c), (std::vector<std::string>{"Anna", "Giovanni"}));
    // Gio's game of 2 March and Giovanni's of 3 March now belong to one pupil, which makes 2.
    EXPECT_EQ(r.classPupils(c)[1].gamesPlayed, 2);
    // Anna and Giovanni played together: two people, and the list is refused whole.
    try {
        r.applyClassList(c, listOf("Nuovo\nAnna -> Giovanni\n"));
        ADD_FAILURE() << "two pupils of one game joined";
    } catch (const RegistroError& e) {
        EXPECT_NE(std::string(e.what()).find("riga 2: Anna e Giovanni hanno giocato la stessa "
                                             "partita, quindi sono due alunni"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(namesOf(r, c), (std::vector<std::string>{"Anna", "Giovanni"}));
}

TEST_F(RegistroFiles, PupilsOfGamesOfNoClassAreOfTheirGameAlone) {
    Registro r(file());
    const std::vector<classroom::QuizQuestion> qs = {question(1, "Uno?", 1)};
    const Id first = playGame(r, std::nullopt, "A.ZMO", "2026-03-02 10:00:00", qs, {{"Anna", {1}}});
    const Id second =
        playGame(r, std::nullopt, "A.ZMO", "2026-03-03 10:00:00", qs, {{"Anna", {2}}});
    // The same name in two games without a class gives two ids, because nothing says that the two
    // are one person. In a class the name would have led to one pupil.
    const Id anna1 = resultsOfGame(r, first)[0].pupilId;
    const Id anna2 = resultsOfGame(r, second)[0].pupilId;
    EXPECT_NE(anna1, anna2);
    // Coming back in the same game is the same pupil.
    EXPECT_EQ(r.joinPupil(first, "ANNA", false).pupilId, anna1);
    EXPECT_EQ(r.joinPupil(first, "", false).outcome, JoinOutcome::BadName);
}

TEST_F(RegistroFiles, AnAnswerCountsOnceAndNotAfterItsPupilWasTakenOut) {
    Registro r(file());
    const Id c = r.ensureClass("3A");
    const Id game = r.beginGame({c, "A.ZMO", "2026-03-02 10:00:00", {20, 2, 60}});
    r.recordQuestion(game, 1, question(1, "Uno?", 1));
    const Id anna = r.joinPupil(game, "Anna", false).pupilId;
    const Id bruno = r.joinPupil(game, "Bruno", false).pupilId;
    // After the game and the pupil come the question's number in the game, the choice, whether it
    // was right, the points and the milliseconds taken. The refusals that follow change one or two
    // of these at a time.
    r.recordAnswer({game, anna, 1, 1, true, 1900, 1100});
    EXPECT_THROW(r.recordAnswer({game, anna, 1, 2, false, 0, 1200}), RegistroError);    // twice
    EXPECT_THROW(r.recordAnswer({game, anna, 2, 1, true, 1900, 1100}), RegistroError);  // not asked
    EXPECT_THROW(r.recordAnswer({game, anna, 1, 4, false, 0, 1100}), RegistroError);  // no choice 4
    EXPECT_THROW(r.recordAnswer({game + 1, anna, 1, 1, true, 100, 1100}), RegistroError);
    r.recordAnswer({game, bruno, 1, 1, true, 1800, 2000});
    // Bruno is taken out: his answer stops counting; back in, he may answer again.
    r.markRemoved(game, bruno);
    EXPECT_THROW(r.recordAnswer({game, bruno, 1, 1, true, 1800, 2000}), RegistroError);
    std::vector<PlayerResult> results = resultsOfGame(r, game);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].name, "Bruno");
    EXPECT_TRUE(results[1].removed);
    // A pupil taken out stays in the results, marked as removed, but has no mark at all, which is
    // different from a low one.
    EXPECT_FALSE(results[1].markHalves());
    // Joining again finds the same pupil and ends the removal. His earlier answer no longer stands
    // in the way, so question 1 can be answered afresh just below.
    EXPECT_EQ(r.joinPupil(game, "bruno", false).pupilId, bruno);
    r.recordAnswer({game, bruno, 1, 2, false, 0, 3000});
    r.recordQuestion(game, 2, question(2, "Due?", 2));
    r.recordAnswer({game, bruno, 2, 2, true, 1500, 5000});
    results = resultsOfGame(r, game);
    EXPECT_EQ(results[0].name, "Anna");
    EXPECT_EQ(results[0].points, 1900);
    EXPECT_EQ(results[0].right, 1);
    // Anna never answered the second question, but it was asked in her game and so counts among
    // her 2.
    EXPECT_EQ(results[0].asked, 2);
    // Only the answers given after his return count: 0 for the first question and 1500 for the
    // second. The 1800 from before he was taken out is gone from the sum.
    EXPECT_EQ(results[1].points, 1500);
    EXPECT_EQ(results[1].right, 1);
    EXPECT_FALSE(results[1].removed);
    // One answer of Anna's and three of Bruno's: the one that stopped counting is still a row in
    // the table, so sums over answers must leave such rows out.
    EXPECT_EQ(r.database().execAndGet("SELECT count(*) FROM answers").getInt(), 4);
}

TEST_F(RegistroFiles, DeletesLeaveNoNameInTheFiles) {
    const std::vector<classroom::QuizQuestion> qs = {question(1, "Uno?", 1)};
    Id c = 0, loose = 0;
    {
        Registro r(file());
        c = r.ensureClass("3A");
        const Id other = r.ensureClass("3B");
        // The names are unusual so that finding one of them in the raw bytes can hardly be chance.
        playGame(r, c, "A.ZMO", "2026-03-02 10:00:00", qs, {{"Zebedeo Unico", {1}}, {"Anna", {2}}});
        playGame(r, other, "A.ZMO", "2026-03-02 11:00:00", qs, {{"Quirino Raro", {1}}});
        loose =
            playGame(r, std::nullopt, "A.ZMO", "2026-03-02 12:00:00", qs, {{"Ottavio Solo", {1}}});
        // Pupils come in order of name, so Anna is at 0 and Zebedeo at 1.
        const Id zebedeo = r.classPupils(c)[1].id;
        EXPECT_TRUE(r.deletePupil(zebedeo));
        EXPECT_FALSE(r.deletePupil(zebedeo));
        EXPECT_TRUE(r.deleteClass(other));
        EXPECT_TRUE(r.deleteGame(loose));
        EXPECT_FALSE(r.deleteGame(loose));
        // SQLite may leave the text of deleted rows in the free space of the file, so the deletes
        // alone would not clear the names. Vacuum rebuilds the file from the rows that are left.
        r.vacuum();
        EXPECT_EQ(namesOf(r, c), std::vector<std::string>{"Anna"});
        EXPECT_EQ(r.database().execAndGet("SELECT count(*) FROM pupils").getInt(), 1);
        EXPECT_EQ(r.database().execAndGet("SELECT count(*) FROM answers").getInt(), 1);
        // The game that Zebedeo played stays, because Anna played it too. Those of 3B and of no
        // class went with their own deletes.
        EXPECT_EQ(r.database().execAndGet("SELECT count(*) FROM games").getInt(), 1);
        EXPECT_EQ(r.database().execAndGet("PRAGMA integrity_check").getString(), "ok");
    }
    // The register was closed by the block above, so what is searched here is what remains on the
    // disk, the write-ahead log included.
    for (const std::string& name : {file(), file() + "-wal"}) {
        const std::string bytes = readBytes(name);
        for (const char* gone : {"Zebedeo", "Quirino", "Ottavio", "3B"}) {
            EXPECT_EQ(bytes.find(gone), std::string::npos) << gone << " in " << name;
        }
    }
}

TEST(RegistroPath, FollowsTheUsersDataFolder) {
    // The first argument is the user's data folder and wins when it is an absolute path. Unset,
    // empty and relative all fall back to .local/share under the home folder, and with no home
    // either the result is an empty path.
    EXPECT_EQ(defaultRegistroPath("/dati", "/home/prof"), "/dati/zamo/registro.sqlite");
    EXPECT_EQ(defaultRegistroPath(nullptr, "/home/prof"),
              "/home/prof/.local/share/zamo/registro.sqlite");
    EXPECT_EQ(defaultRegistroPath("", "/home/prof"),
              "/home/prof/.local/share/zamo/registro.sqlite");
    EXPECT_EQ(defaultRegistroPath("dati", "/home/prof"),
              "/home/prof/.local/share/zamo/registro.sqlite");  // not absolute: ignored
    EXPECT_EQ(defaultRegistroPath(nullptr, nullptr), "");
}

}  // namespace
}  // namespace registro_test
