// The register (registro): every game a class plays, kept in one SQLite
// file on the teacher's computer, for reports per class, per pupil and per
// question, marks and an export for a spreadsheet.
//
// The live game calls it in this order: a Registro opened at the start (it
// migrates an older file), beginGame, then recordQuestion as each question
// is asked, joinPupil as each pupil comes in, recordAnswer the moment an
// answer is taken and before the pupil is told (each answer is its own
// transaction, on the disk when the call returns: a kill -9 or a power cut
// loses none that was acknowledged), markRemoved when the teacher takes a
// pupil out, endGame at the end. Every failure is a RegistroError with an
// Italian message.
//
// The file is in WAL mode with a busy timeout, so that two zamo-classe runs
// (two classes at once) share it: each waits for the other's write. Names
// and texts go in and out in the game's code page 437; the file keeps UTF-8.
#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/quiz.h"
#include "classroom/registro/class_list.h"

namespace classroom::registro {

using Id = std::int64_t;

class RegistroError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How long a write waits for another process's write before it gives up.
inline constexpr int BusyTimeoutMs = 10000;

// "2026-03-02 10:30:00", the local time, as the register keeps its dates.
std::string localTimestamp(std::time_t when);

struct GameSettings {
    int answerSeconds = 20;
    int askCount = 1;
    int passPercent = 60;  // the share of right answers that makes a 6
};

struct GameStart {
    std::optional<Id> classId;  // none: a game of no class
    std::string listFile;       // the question file as it was named (UTF-8)
    std::string startedAt;      // localTimestamp()
    GameSettings settings;
};

struct ClassPupil {
    Id id = 0;
    std::string name;  // CP437
    int extraTimePercent = 0;
    bool listed = false;  // on the class's list of names
    int gamesPlayed = 0;
};

enum class JoinOutcome { Joined, NotOnList, BadName };

struct JoinResult {
    JoinOutcome outcome = JoinOutcome::BadName;
    Id pupilId = 0;
    std::string name;  // CP437: the register's spelling, which the game should show
    int extraTimePercent = 0;
};

struct AnswerRecord {
    Id gameId = 0;
    Id pupilId = 0;
    int questionNumber = 0;  // in the game, 1..
    int choice = 0;          // 1..3
    bool right = false;
    int points = 0;
    std::int64_t elapsedMs = 0;
};

// What applying a class's list of names did (names CP437).
struct ClassListChanges {
    std::vector<std::string> added;
    std::vector<std::pair<std::string, std::string>> renamed;  // from, to
    std::vector<std::string> droppedWithoutResults;            // not on the list, never played
    std::vector<std::string> keptWithResults;                  // not on the list, kept
};

class Registro {
  public:
    // Opens the register at path, creating it (and its folder, readable by
    // the user alone) when missing, and brings an older file to the latest
    // version after copying it beside itself (path.vN.bak). Refuses a file
    // of a newer version, or one that is not a register, leaving it as it is.
    explicit Registro(const std::string& path);
    ~Registro();
    Registro(const Registro&) = delete;
    Registro& operator=(const Registro&) = delete;

    const std::string& path() const { return path_; }
    // The copy made before this opening migrated the file; empty when none was.
    const std::string& backupPath() const { return backupPath_; }

    // Classes, by name (UTF-8, matched whatever the case and accents).
    std::optional<Id> findClass(std::string_view utf8Name);
    Id ensureClass(std::string_view utf8Name);
    std::string className(Id classId);  // UTF-8
    // The class's pupils in the order of their names: for the pupils' phones
    // to offer, and to match a typed name against (see name_match.h).
    std::vector<ClassPupil> classPupils(Id classId);
    // Whether the class has a list of names (then a name not on it is refused
    // unless the teacher lets it in); without one, the names typed in its
    // games are its list.
    bool classHasList(Id classId);
    ClassListChanges applyClassList(Id classId, const std::vector<ListedName>& names);

    // A game, as it is played.
    Id beginGame(const GameStart& start);
    void recordQuestion(Id gameId, int number, const QuizQuestion& question);
    JoinResult joinPupil(Id gameId, std::string_view cp437Name, bool admitUnlisted);
    void recordAnswer(const AnswerRecord& answer);
    void markRemoved(Id gameId, Id pupilId);
    void endGame(Id gameId, std::string_view endedAt);

    // Deletes, for privacy: a pupil with every answer they gave, a class with
    // its pupils and games, a game with its questions and answers (and the
    // pupils of a game of no class). false when there was nothing to delete.
    bool deletePupil(Id pupilId);
    bool deleteClass(Id classId);
    bool deleteGame(Id gameId);
    // Rewrites the file without the free pages deleted rows leave, and empties
    // the write-ahead log, so deleted names are gone from the disk's files.
    void vacuum();

    // For the reports and the export.
    SQLite::Database& database() { return db_; }

  private:
    void prepare();  // checks the file, sets it up, migrates it

    std::string path_;
    std::string backupPath_;
    SQLite::Database db_;
    std::unique_ptr<SQLite::Statement> insertAnswer_;
};

}  // namespace classroom::registro
