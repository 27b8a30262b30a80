/*
 * Keeps the register's tables as an ordered series of SQL steps and applies to a file the ones it
 * lacks. migrate compares the file's user_version with the target, runs the steps in between and
 * writes the new version, all in one transaction. A file past a step never runs it again, so a
 * change to the tables belongs in a new step at the end, not in an old one.
 */
#include "classroom/registro/schema.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <string>

namespace classroom::registro {
namespace {

// Step 1: the first register, without extra time.
constexpr const char* SchemaStep1 = R"sql(
CREATE TABLE classes (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE
);
CREATE TABLE pupils (
  id INTEGER PRIMARY KEY,
  class_id INTEGER REFERENCES classes(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  name_key TEXT NOT NULL,
  listed INTEGER NOT NULL DEFAULT 0 CHECK (listed IN (0, 1))
);
CREATE UNIQUE INDEX pupils_of_a_class ON pupils(class_id, name_key)
  WHERE class_id IS NOT NULL;
CREATE TABLE games (
  id INTEGER PRIMARY KEY,
  class_id INTEGER REFERENCES classes(id) ON DELETE CASCADE,
  list_file TEXT NOT NULL,
  list_name TEXT NOT NULL,
  started_at TEXT NOT NULL,
  ended_at TEXT,
  answer_seconds INTEGER NOT NULL CHECK (answer_seconds > 0),
  ask_count INTEGER NOT NULL CHECK (ask_count > 0),
  pass_percent INTEGER NOT NULL DEFAULT 60 CHECK (pass_percent BETWEEN 1 AND 99)
);
CREATE INDEX games_of_a_class ON games(class_id, started_at);
CREATE TABLE game_questions (
  id INTEGER PRIMARY KEY,
  game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,
  number INTEGER NOT NULL CHECK (number > 0),
  list_number INTEGER NOT NULL,
  text TEXT NOT NULL,
  answer1 TEXT NOT NULL,
  answer2 TEXT NOT NULL,
  answer3 TEXT NOT NULL,
  right_answer INTEGER NOT NULL CHECK (right_answer BETWEEN 1 AND 3),
  UNIQUE (game_id, number)
);
CREATE TABLE game_pupils (
  game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,
  pupil_id INTEGER NOT NULL REFERENCES pupils(id) ON DELETE CASCADE,
  removed INTEGER NOT NULL DEFAULT 0 CHECK (removed IN (0, 1)),
  PRIMARY KEY (game_id, pupil_id)
) WITHOUT ROWID;
CREATE INDEX game_pupils_of_a_pupil ON game_pupils(pupil_id);
CREATE TABLE answers (
  id INTEGER PRIMARY KEY,
  question_id INTEGER NOT NULL REFERENCES game_questions(id) ON DELETE CASCADE,
  pupil_id INTEGER NOT NULL REFERENCES pupils(id) ON DELETE CASCADE,
  choice INTEGER NOT NULL CHECK (choice BETWEEN 1 AND 3),
  is_right INTEGER NOT NULL CHECK (is_right IN (0, 1)),
  points INTEGER NOT NULL CHECK (points >= 0),
  elapsed_ms INTEGER NOT NULL CHECK (elapsed_ms >= 0),
  removed INTEGER NOT NULL DEFAULT 0 CHECK (removed IN (0, 1))
);
-- A pupil answers a question once; answers taken out with a pupil who then
-- came back do not count.
CREATE UNIQUE INDEX one_answer_a_question ON answers(question_id, pupil_id) WHERE removed = 0;
CREATE INDEX answers_of_a_pupil ON answers(pupil_id);
)sql";

// Step 2: the extra time a pupil's answers get (the class's list of names
// gives it: "+50%", "+100%").
constexpr const char* SchemaStep2 = R"sql(
ALTER TABLE pupils ADD COLUMN extra_time_percent INTEGER NOT NULL DEFAULT 0
  CHECK (extra_time_percent IN (0, 50, 100));
)sql";

// The index is the version a step starts from: Steps[0] turns an empty file into version 1,
// Steps[1] turns version 1 into 2.
constexpr const char* Steps[] = {SchemaStep1, SchemaStep2};
// Stops the build when a step is added without raising LatestSchemaVersion, or the reverse, which
// would make migrate skip a step or index past the array.
static_assert(sizeof Steps / sizeof Steps[0] == LatestSchemaVersion);

}  // namespace

// SQLite keeps this number in the file's header; it reads 0 in a file that was never marked.
int applicationId(SQLite::Database& db) {
    return db.execAndGet("PRAGMA application_id").getInt();
}

int schemaVersion(SQLite::Database& db) {
    return db.execAndGet("PRAGMA user_version").getInt();
}

void migrate(SQLite::Database& db, int target) {
    // A first look without the write lock, so that opening a file already up to date does not wait
    // for other writers.
    if (schemaVersion(db) >= target) return;
    // If a step throws, the transaction's destructor rolls everything back, and the file keeps its
    // old tables and its old version.
    SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
    // Read again inside the transaction: another process may have just done it.
    const int found = schemaVersion(db);
    if (found >= target) return;
    if (found == 0) db.exec("PRAGMA application_id = " + std::to_string(ApplicationId));
    // From 0 to 2 this runs both steps; from 1 to 2 only Steps[1], the added column. A target no
    // higher than the latest version keeps the index inside the array.
    for (int version = found; version < target; ++version) db.exec(Steps[version]);
    // Written in the same transaction as the tables, so an interruption cannot leave a version
    // that disagrees with them.
    db.exec("PRAGMA user_version = " + std::to_string(target));
    transaction.commit();
}

}  // namespace classroom::registro
