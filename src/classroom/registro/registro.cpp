/*
 * Keeps classes, pupils, games and answers in one SQLite file, through one connection. The
 * constructor opens the file, checks and migrates it, and then prepares the statement that stores
 * answers. A game starts with beginGame, whose id the other calls need; an answer is taken once
 * its question is recorded and its pupil has joined. Pupils' names and question texts are CP437 in
 * the program and UTF-8 in the tables, and names are looked up by the key from keyOf. Methods that
 * change several tables one after another do it in one transaction, and SQLite's exceptions reach
 * the caller as RegistroError.
 */
#include "classroom/registro/registro.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "classroom/names.h"
#include "classroom/registro/name_match.h"
#include "classroom/registro/schema.h"
#include "platform/cp437.h"

namespace classroom::registro {
namespace {

namespace fs = std::filesystem;

// What went wrong, in the teacher's words, then SQLite's own.
std::string explain(const SQLite::Exception& e) {
    std::string why;
    // SQLite's extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xFF is 5, SQLITE_BUSY. Without the mask such codes would fall to the default
    // text.
    switch (e.getErrorCode() & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            why = "è occupato da un altro programma";
            break;
        case SQLITE_FULL:
            why = "il disco è pieno";
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            why = "non si può scrivere";
            break;
        case SQLITE_IOERR:
            why = "il disco non risponde";
            break;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            why = "non è un registro di ZAMO o è rovinato";
            break;
        case SQLITE_CONSTRAINT:
            why = "rifiuta un dato che non torna";
            break;
        default:
            why = "ha un problema";
    }
    return why + " (" + e.what() + ")";
}

template <class Action>
auto guarded(const std::string& what, Action&& action) -> decltype(action()) {
    // Catches SQLite's exceptions alone, so a RegistroError thrown inside the action keeps its own
    // message. The action's return type is passed on, void included.
    try {
        return action();
    } catch (const SQLite::Exception& e) {
        throw RegistroError(what + ": il registro " + explain(e));
    }
}

// A file created for the user alone: pupils' names are in it.
void createPrivately(const fs::path& path) {
    // O_EXCL makes this fail on a file that already exists, such as one another process has just
    // created, so its content and permissions stay as they are. The descriptor is closed at once
    // because SQLite opens the path itself.
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

SQLite::Database openFile(const std::string& path) {
    const fs::path file(path);
    std::error_code error;
    if (!fs::exists(file, error)) {
        const fs::path folder = file.parent_path();
        if (!folder.empty() && !fs::exists(folder, error)) {
            fs::create_directories(folder, error);
            if (error) {
                throw RegistroError("La cartella del registro " + folder.string() +
                                    " non si può creare: " + error.message());
            }
            // Narrows the innermost folder just made; a folder that was already there keeps the
            // permissions its owner chose.
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
        }
        // Done before SQLite opens the path: a file SQLite creates itself gets SQLite's default
        // permissions, and the -wal and -shm files take theirs from the database file.
        createPrivately(file);
    }
    try {
        return SQLite::Database(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, BusyTimeoutMs);
    } catch (const SQLite::Exception& e) {
        throw RegistroError("Il registro " + path + " non si apre: " + explain(e));
    }
}

// A name for the copy before a migration that no file has yet.
std::string freeBackupPath(const std::string& path, int version) {
    const std::string base = path + ".v" + std::to_string(version);
    // For version 2 of registro.sqlite the names tried are registro.sqlite.v2.bak,
    // registro.sqlite.v2-2.bak, registro.sqlite.v2-3.bak and so on, so an earlier copy is not
    // overwritten.
    std::string candidate = base + ".bak";
    std::error_code error;
    for (int n = 2; fs::exists(candidate, error); ++n) {
        candidate = base + "-" + std::to_string(n) + ".bak";
    }
    return candidate;
}

std::string utf8(std::string_view cp437Text) {
    return cp437::toUtf8(cp437Text);
}

std::string keyOf(std::string_view cp437Name) {
    // The key is worked out on the CP437 bytes and converted afterwards, because nameKey reads
    // code page 437. Lookups and inserts below both use it, so "Nicolò" and "nicolo'" meet at
    // "nicolo"; a name_key written any other way would not be found.
    return utf8(nameKey(cp437Name));
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string localTimestamp(std::time_t when) {
    std::tm local{};
    // Fills the caller's own struct, where localtime would share one between threads. The text has
    // fixed widths with the largest unit first, so sorting it as text sorts it by clock time.
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

Registro::Registro(const std::string& path) : path_(path), db_(openFile(path)) {
    // Another process opening the same file at this moment (creating it,
    // turning it to WAL, migrating it) can make a step answer "busy" at once,
    // without waiting: the whole opening is tried again until the timeout.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(BusyTimeoutMs);
    for (;;) {
        // prepare can be run again from the top: it reads the file's state afresh, and backupPath_
        // tells it that a copy was already made. A RegistroError from it is not caught here, so a
        // foreign or newer file ends the opening at once.
        try {
            prepare();
            break;
        } catch (const SQLite::Exception& e) {
            const int code = e.getErrorCode() & 0xFF;
            // Busy and locked are worth another try, every 20 ms until the deadline; other errors
            // would only repeat, so they are reported straight away.
            if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) ||
                std::chrono::steady_clock::now() > giveUp)
                throw RegistroError("Il registro " + path + " non si apre: il registro " +
                                    explain(e));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Prepared after prepare() because SQLite resolves the table names when it compiles a
    // statement, and a new file has no tables before the migration. The SELECT turns game and
    // question number into the question's id; it yields no row, and so inserts nothing, when the
    // question is not recorded for the game or the pupil is not in it or was removed.
    insertAnswer_ = std::make_unique<SQLite::Statement>(
        db_,
        "INSERT INTO answers (question_id, pupil_id, choice, is_right, points, elapsed_ms) "
        "SELECT q.id, ?1, ?2, ?3, ?4, ?5 FROM game_questions q "
        "WHERE q.game_id = ?6 AND q.number = ?7 AND EXISTS (SELECT 1 FROM game_pupils g "
        "WHERE g.game_id = ?6 AND g.pupil_id = ?1 AND g.removed = 0)");
}

void Registro::prepare() {
    const std::string what = "Il registro " + path_;
    // Look before changing anything: a file that is not ours, or is of a
    // newer version, stays exactly as it is.
    // One statement, so one snapshot: another process may be migrating it.
    SQLite::Statement look(db_,
                           "SELECT (SELECT application_id FROM pragma_application_id), "
                           "(SELECT user_version FROM pragma_user_version), "
                           "(SELECT count(*) FROM sqlite_master)");
    look.executeStep();
    const int id = look.getColumn(0).getInt();
    const int version = look.getColumn(1).getInt();
    const bool empty = look.getColumn(2).getInt() == 0;
    // Ends the read. A statement still open would hold its snapshot, and SQLite does not change to
    // WAL inside a transaction.
    look.reset();
    // Two kinds of file pass: one with our application id, and one with id 0, no tables and
    // version 0, which is what a file just created looks like. Id 0 with tables in it is some
    // other program's database.
    if ((id != 0 && id != ApplicationId) || (id == 0 && !(empty && version == 0))) {
        throw RegistroError(what + " non è un registro di ZAMO: non lo tocco.");
    }
    // Compared after the id, since user_version means something here only in a file of ours.
    if (version > LatestSchemaVersion) {
        throw RegistroError(what + " è di una versione più recente di ZAMO (formato " +
                            std::to_string(version) + ", questo zamo-classe conosce fino al " +
                            std::to_string(LatestSchemaVersion) +
                            "): aggiorna ZAMO. Il file resta com'è.");
    }
    // The first statement that can change the file, so it has to stay below both refusals. The WAL
    // mode is stored in the file; the settings after it belong to this connection and are made
    // again at each opening.
    db_.exec("PRAGMA journal_mode = WAL");
    // Every answer on the disk before the pupil is told it was taken.
    db_.exec("PRAGMA synchronous = FULL");
    // SQLite leaves foreign keys unenforced unless a connection asks: without this the references
    // between tables would go unchecked, and delete actions declared on them would not run.
    db_.exec("PRAGMA foreign_keys = ON");
    // Deleted names are overwritten, not left in free pages.
    db_.exec("PRAGMA secure_delete = ON");
    // Version 0 is a new file with nothing to keep, and the latest version needs no migration. A
    // backupPath_ already set means that an earlier try made the copy before it met a busy file.
    if (version > 0 && version < LatestSchemaVersion && backupPath_.empty()) {
        const std::string copyPath = freeBackupPath(path_, version);
        createPrivately(copyPath);
        SQLite::Database copy(copyPath, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Reads through the open connection, so commits still in the -wal file are seen; copying
        // the main file alone would miss them.
        SQLite::Backup backup(copy, db_);
        backup.executeStep();
        backupPath_ = copyPath;
    }
    migrate(db_);
}

Registro::~Registro() = default;

std::optional<Id> Registro::findClass(std::string_view utf8Name) {
    std::string name;
    // The same check as in ensureClass: a name that could not have been created is simply not
    // found, with no error.
    if (readPupilName(utf8Name, name) != NameProblem::None) return std::nullopt;
    return guarded("La classe non si trova", [&]() -> std::optional<Id> {
        SQLite::Statement find(db_, "SELECT id FROM classes WHERE name_key = ?");
        find.bind(1, keyOf(name));
        if (!find.executeStep()) return std::nullopt;
        return find.getColumn(0).getInt64();
    });
}

Id Registro::ensureClass(std::string_view utf8Name) {
    std::string name;
    if (readPupilName(utf8Name, name) != NameProblem::None) {
        throw RegistroError("Il nome della classe va da 1 a " + std::to_string(MaxNameLength) +
                            " caratteri, senza caratteri di controllo.");
    }
    return guarded("La classe non si crea", [&] {
        // Insert first, then look up by key: when the row already exists the insert does nothing,
        // and the last inserted id would belong to some earlier row. An existing class keeps the
        // spelling it was created with.
        SQLite::Statement insert(
            db_, "INSERT INTO classes (name, name_key) VALUES (?, ?) ON CONFLICT DO NOTHING");
        insert.bind(1, utf8(name));
        insert.bind(2, keyOf(name));
        insert.exec();
        SQLite::Statement find(db_, "SELECT id FROM classes WHERE name_key = ?");
        find.bind(1, keyOf(name));
        find.executeStep();
        return find.getColumn(0).getInt64();
    });
}

std::string Registro::className(Id classId) {
    return guarded("La classe non si legge", [&]() -> std::string {
        SQLite::Statement find(db_, "SELECT name FROM classes WHERE id = ?");
        find.bind(1, classId);
        // An unknown id gives an empty name, not an error.
        return find.executeStep() ? find.getColumn(0).getString() : std::string();
    });
}

std::vector<ClassPupil> Registro::classPupils(Id classId) {
    return guarded("Gli alunni della classe non si leggono", [&] {
        // Sorted by key, so accents and capitals do not move a name: "Èlia" stands among the e's.
        // The games counted include those the pupil was later removed from, because the removed
        // flag is not looked at.
        SQLite::Statement rows(db_,
                               "SELECT p.id, p.name, p.extra_time_percent, p.listed, "
                               "(SELECT count(*) FROM game_pupils g WHERE g.pupil_id = p.id) "
                               "FROM pupils p WHERE p.class_id = ? ORDER BY p.name_key, p.id");
        rows.bind(1, classId);
        std::vector<ClassPupil> pupils;
        while (rows.executeStep()) {
            pupils.push_back({rows.getColumn(0).getInt64(),
                              cp437::fromUtf8(rows.getColumn(1).getString()),
                              rows.getColumn(2).getInt(), rows.getColumn(3).getInt() != 0,
                              rows.getColumn(4).getInt()});
        }
        return pupils;
    });
}

bool Registro::classHasList(Id classId) {
    return guarded("La classe non si legge", [&] {
        SQLite::Statement query(
            db_, "SELECT EXISTS (SELECT 1 FROM pupils WHERE class_id = ? AND listed = 1)");
        query.bind(1, classId);
        // SELECT EXISTS gives one row, 0 or 1, whatever the table holds, so the step needs no
        // check.
        query.executeStep();
        return query.getColumn(0).getInt() != 0;
    });
}

ClassListChanges Registro::applyClassList(Id classId, const std::vector<ListedName>& names) {
    return guarded("L'elenco dei nomi non si registra", [&] {
        // IMMEDIATE takes the write lock before the first read, so what findPupil sees cannot be
        // changed by another process before it is acted on. A throw before commit undoes the whole
        // list, as the transaction's destructor rolls back.
        SQLite::Transaction transaction(db_, SQLite::TransactionBehavior::IMMEDIATE);
        ClassListChanges changes;
        SQLite::Statement find(db_,
                               "SELECT id, name FROM pupils WHERE class_id = ? AND name_key = ?");
        auto findPupil =
            [&](const std::string& cp437Name) -> std::optional<std::pair<Id, std::string>> {
            // The statement is shared by all the lookups, and SQLite refuses new values on one
            // that has been stepped and not reset.
            find.reset();
            find.bind(1, classId);
            find.bind(2, keyOf(cp437Name));
            if (!find.executeStep()) return std::nullopt;
            return std::pair{find.getColumn(0).getInt64(),
                             cp437::fromUtf8(find.getColumn(1).getString())};
        };
        std::set<Id> onTheList;
        for (const ListedName& entry : names) {
            std::optional<std::pair<Id, std::string>> pupil = findPupil(entry.name);
            if (entry.formerName) {
                // When the same list is applied again, "Bea -> Beatrice" finds no Bea, because her
                // row now has the key "beatrice"; the entry is then treated like a plain name.
                const auto former = findPupil(*entry.formerName);
                // A former name with the same key, as in "Nicolo' -> Nicolò", finds the same row
                // twice. There is nothing to merge then, only a spelling to change.
                if (former && (!pupil || pupil->first != former->first)) {
                    if (pupil) {
                        // Two pupils of the register are one: the results of
                        // the former go to the list's name, unless both
                        // played one game (then they are two people).
                        SQLite::Statement both(db_,
                                               "SELECT count(*) FROM game_pupils a JOIN "
                                               "game_pupils b ON a.game_id = b.game_id "
                                               "WHERE a.pupil_id = ? AND b.pupil_id = ?");
                        both.bind(1, former->first);
                        both.bind(2, pupil->first);
                        both.executeStep();
                        if (both.getColumn(0).getInt() > 0) {
                            throw RegistroError(
                                "riga " + std::to_string(entry.line) + ": " + utf8(former->second) +
                                " e " + utf8(pupil->second) +
                                " hanno giocato la stessa partita, quindi sono due alunni");
                        }
                        // The results move before the former pupil is deleted, so no row still
                        // refers to that id when it goes. The check above has ruled out a game
                        // holding both, where the move would put one pupil in it twice.
                        for (const char* sql :
                             {"UPDATE game_pupils SET pupil_id = ?2 WHERE pupil_id = ?1",
                              "UPDATE answers SET pupil_id = ?2 WHERE pupil_id = ?1"}) {
                            SQLite::Statement move(db_, sql);
                            move.bind(1, former->first);
                            move.bind(2, pupil->first);
                            move.exec();
                        }
                        SQLite::Statement gone(db_, "DELETE FROM pupils WHERE id = ?");
                        gone.bind(1, former->first);
                        gone.exec();
                    } else {
                        // The list's name is new to the register, so the former's row is kept with
                        // its id, and its results stay attached; the update below gives it the new
                        // name and key.
                        pupil = former;
                    }
                    changes.renamed.emplace_back(former->second, entry.name);
                } else if (pupil && pupil->second != entry.name) {
                    changes.renamed.emplace_back(pupil->second, entry.name);
                }
            } else if (pupil && pupil->second != entry.name) {
                changes.renamed.emplace_back(pupil->second, entry.name);
            }
            if (pupil) {
                // Also run when the name is unchanged: it puts on the list a pupil who had only
                // joined games, and sets the extra time to the entry's, so a mark taken out of the
                // file goes back to 0.
                SQLite::Statement update(db_,
                                         "UPDATE pupils SET name = ?, name_key = ?, listed = 1, "
                                         "extra_time_percent = ? WHERE id = ?");
                update.bind(1, utf8(entry.name));
                update.bind(2, keyOf(entry.name));
                update.bind(3, entry.extraTimePercent);
                update.bind(4, pupil->first);
                update.exec();
                onTheList.insert(pupil->first);
            } else {
                SQLite::Statement insert(db_,
                                         "INSERT INTO pupils (class_id, name, name_key, listed, "
                                         "extra_time_percent) VALUES (?, ?, ?, 1, ?)");
                insert.bind(1, classId);
                insert.bind(2, utf8(entry.name));
                insert.bind(3, keyOf(entry.name));
                insert.bind(4, entry.extraTimePercent);
                insert.exec();
                // Read straight after the insert, because the next insert on this connection
                // replaces it.
                onTheList.insert(db_.getLastInsertRowid());
                changes.added.push_back(entry.name);
            }
        }
        // Those the list leaves out: gone when they never played, kept (off
        // the list) when they have results.
        for (const ClassPupil& p : classPupils(classId)) {
            // classPupils runs after the merges on the same connection, so its game counts include
            // results just moved. It returns a finished vector, so deleting rows here does not
            // disturb a read in progress.
            if (onTheList.count(p.id)) continue;
            SQLite::Statement change(db_, p.gamesPlayed > 0
                                              ? "UPDATE pupils SET listed = 0 WHERE id = ?"
                                              : "DELETE FROM pupils WHERE id = ?");
            change.bind(1, p.id);
            change.exec();
            (p.gamesPlayed > 0 ? changes.keptWithResults : changes.droppedWithoutResults)
                .push_back(p.name);
        }
        transaction.commit();
        return changes;
    });
}

Id Registro::beginGame(const GameStart& start) {
    return guarded("La partita non si registra", [&] {
        SQLite::Statement insert(db_,
                                 "INSERT INTO games (class_id, list_file, list_name, started_at, "
                                 "answer_seconds, ask_count, pass_percent) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)");
        // A parameter left unbound is NULL in SQLite: that is how a game of no class is stored,
        // and what joinPupil and deleteGame test for.
        if (start.classId) insert.bind(1, *start.classId);
        insert.bind(2, start.listFile);
        insert.bind(3, fileNameOf(start.listFile));
        insert.bind(4, start.startedAt);
        insert.bind(5, start.settings.answerSeconds);
        insert.bind(6, start.settings.askCount);
        insert.bind(7, start.settings.passPercent);
        insert.exec();
        return db_.getLastInsertRowid();
    });
}

void Registro::recordQuestion(Id gameId, int number, const QuizQuestion& question) {
    guarded("La domanda non si registra", [&] {
        // The texts are copied into the game, so editing the question file later leaves past games
        // as they were played. Recording a question that is already there keeps the first row.
        SQLite::Statement insert(db_,
                                 "INSERT INTO game_questions (game_id, number, list_number, text, "
                                 "answer1, answer2, answer3, right_answer) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING");
        insert.bind(1, gameId);
        insert.bind(2, number);
        insert.bind(3, question.listNumber);
        insert.bind(4, utf8(question.text));
        // Answers 0 to 2 go to parameters 5 to 7, between the question's text and the right answer
        // at 8.
        for (int a = 0; a < 3; ++a) insert.bind(5 + a, utf8(question.answers[a]));
        insert.bind(8, question.correctAnswer);
        insert.exec();
    });
}

JoinResult Registro::joinPupil(Id gameId, std::string_view cp437Name, bool admitUnlisted) {
    JoinResult result;
    if (cp437Name.empty() || cp437Name.size() > static_cast<std::size_t>(MaxNameLength))
        return result;
    return guarded("L'alunno non si registra", [&] {
        // The write lock comes before the lookup: otherwise two joins from different processes
        // could both find the name missing and both insert it.
        SQLite::Transaction transaction(db_, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement game(db_, "SELECT class_id FROM games WHERE id = ?");
        game.bind(1, gameId);
        if (!game.executeStep()) throw RegistroError("La partita non è nel registro.");
        const bool ofAClass = !game.getColumn(0).isNull();
        const Id classId = ofAClass ? game.getColumn(0).getInt64() : 0;
        // The same name is the same pupil: in the class, or (a game of no
        // class) in this game alone.
        SQLite::Statement find(
            db_, ofAClass ? "SELECT id, name, listed, extra_time_percent FROM pupils "
                            "WHERE class_id = ?1 AND name_key = ?2"
                          : "SELECT p.id, p.name, p.listed, p.extra_time_percent FROM pupils p "
                            "JOIN game_pupils g ON g.pupil_id = p.id "
                            "WHERE g.game_id = ?1 AND p.name_key = ?2");
        // ?1 has two meanings, matching the query chosen above: the class's id, or the game's own
        // id when it has no class.
        find.bind(1, ofAClass ? classId : gameId);
        find.bind(2, keyOf(cp437Name));
        const bool known = find.executeStep();
        const bool listed = known && find.getColumn(2).getInt() != 0;
        // Refused when the class has a list, the name is not on it and unlisted pupils are not
        // admitted. A pupil known from earlier games but off the list is refused too; a class
        // without a list takes anyone. Returning here without a commit leaves the register
        // unchanged.
        if (ofAClass && !listed && !admitUnlisted && classHasList(classId)) {
            result.outcome = JoinOutcome::NotOnList;
            return result;
        }
        if (known) {
            result.pupilId = find.getColumn(0).getInt64();
            // The register's spelling wins over the typed one: a pupil listed as "Nicolò" who
            // types "nicolo" gets "Nicolò" back.
            result.name = cp437::fromUtf8(find.getColumn(1).getString());
            result.extraTimePercent = find.getColumn(3).getInt();
        } else {
            SQLite::Statement insert(
                db_, "INSERT INTO pupils (class_id, name, name_key) VALUES (?, ?, ?)");
            if (ofAClass) insert.bind(1, classId);
            insert.bind(2, utf8(cp437Name));
            insert.bind(3, keyOf(cp437Name));
            insert.exec();
            result.pupilId = db_.getLastInsertRowid();
            result.name = std::string(cp437Name);
        }
        // A pupil already in the game keeps the one row, and one who was removed is let in again.
        // The answers markRemoved flagged stay flagged.
        SQLite::Statement join(db_,
                               "INSERT INTO game_pupils (game_id, pupil_id) VALUES (?, ?) "
                               "ON CONFLICT DO UPDATE SET removed = 0");
        join.bind(1, gameId);
        join.bind(2, result.pupilId);
        join.exec();
        transaction.commit();
        result.outcome = JoinOutcome::Joined;
        return result;
    });
}

void Registro::recordAnswer(const AnswerRecord& a) {
    guarded("La risposta non si registra", [&] {
        SQLite::Statement& insert = *insertAnswer_;
        // Clears what an earlier call may have left when its insert threw before reaching the
        // reset below.
        insert.reset();
        insert.bind(1, a.pupilId);
        insert.bind(2, a.choice);
        insert.bind(3, a.right ? 1 : 0);
        insert.bind(4, a.points);
        insert.bind(5, static_cast<std::int64_t>(a.elapsedMs));
        insert.bind(6, a.gameId);
        insert.bind(7, a.questionNumber);
        // One statement: its own transaction, on the disk when it returns.
        const int rows = insert.exec();
        insert.reset();
        // Zero rows means the SELECT found no such question in the game, or no such pupil still in
        // it. SQLite does not call that an error, so it has to be raised here.
        if (rows != 1) {
            throw RegistroError(
                "La risposta non si registra: la domanda o l'alunno non sono di questa partita.");
        }
    });
}

void Registro::markRemoved(Id gameId, Id pupilId) {
    guarded("L'alunno non si toglie dalla partita", [&] {
        // Nothing is deleted: the pupil's place in the game and the answers given in it are
        // flagged together, so a reader cannot see one without the other. From then on
        // recordAnswer refuses this pupil in this game until a new join.
        SQLite::Transaction transaction(db_, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement player(db_,
                                 "UPDATE game_pupils SET removed = 1 "
                                 "WHERE game_id = ? AND pupil_id = ?");
        player.bind(1, gameId);
        player.bind(2, pupilId);
        player.exec();
        // An answer row names its question, not its game, so the game's answers are reached
        // through game_questions; the pupil's answers in other games are not touched.
        SQLite::Statement answers(db_,
                                  "UPDATE answers SET removed = 1 WHERE pupil_id = ?2 AND "
                                  "removed = 0 AND question_id IN "
                                  "(SELECT id FROM game_questions WHERE game_id = ?1)");
        answers.bind(1, gameId);
        answers.bind(2, pupilId);
        answers.exec();
        transaction.commit();
    });
}

void Registro::endGame(Id gameId, std::string_view endedAt) {
    guarded("La fine della partita non si registra", [&] {
        SQLite::Statement end(db_, "UPDATE games SET ended_at = ? WHERE id = ?");
        end.bind(1, std::string(endedAt));
        end.bind(2, gameId);
        end.exec();
    });
}

bool Registro::deletePupil(Id pupilId) {
    return guarded("L'alunno non si cancella", [&] {
        SQLite::Statement remove(db_, "DELETE FROM pupils WHERE id = ?");
        remove.bind(1, pupilId);
        // exec returns the number of rows deleted from pupils, so an unknown id gives false.
        return remove.exec() > 0;
    });
}

bool Registro::deleteClass(Id classId) {
    return guarded("La classe non si cancella", [&] {
        SQLite::Statement remove(db_, "DELETE FROM classes WHERE id = ?");
        remove.bind(1, classId);
        return remove.exec() > 0;
    });
}

bool Registro::deleteGame(Id gameId) {
    return guarded("La partita non si cancella", [&] {
        SQLite::Transaction transaction(db_, SQLite::TransactionBehavior::IMMEDIATE);
        // The pupils of a game of no class were of this game alone.
        SQLite::Statement pupils(db_,
                                 "DELETE FROM pupils WHERE class_id IS NULL AND id IN "
                                 "(SELECT pupil_id FROM game_pupils WHERE game_id = ?1) AND "
                                 "NOT EXISTS (SELECT 1 FROM game_pupils o WHERE "
                                 "o.pupil_id = pupils.id AND o.game_id <> ?1)");
        // Runs before the game is deleted, because these pupils are found through the game's rows
        // in game_pupils. A pupil who also has a place in another game is kept.
        pupils.bind(1, gameId);
        pupils.exec();
        SQLite::Statement remove(db_, "DELETE FROM games WHERE id = ?");
        remove.bind(1, gameId);
        const bool deleted = remove.exec() > 0;
        transaction.commit();
        return deleted;
    });
}

void Registro::vacuum() {
    guarded("Il registro non si ricompatta", [&] {
        // VACUUM rewrites the database without its free pages and cannot run inside a transaction.
        // In WAL mode the new pages go to the log first, so the checkpoint comes second, to move
        // them into the main file and cut the log to nothing.
        db_.exec("VACUUM");
        db_.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    });
}

}  // namespace classroom::registro
