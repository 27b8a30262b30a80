// The register's tables, and the steps that bring a file of any earlier
// version to the latest. A file's version is its PRAGMA user_version: 0 for a
// new, empty file; step N brings version N-1 to N. Texts are UTF-8 (SQLite's
// own), so that any SQLite tool reads the file.
//
//   classes        a class: its name as written, and the key it is matched by
//   pupils         a pupil of a class (none: of one game played without a
//                  class), their name and its key, whether the class's list of
//                  names has them, the extra time of their answers (from 2)
//   games          a game: its class (or none), the list file, when it began
//                  and ended, its settings (answer time, questions, the pass
//                  share of its marks)
//   game_questions each question a game asked: its number in the game and in
//                  the list, its text, answers and right answer
//   game_pupils    who played a game, and whether the teacher took them out
//   answers        one row an answer: pupil, question, choice, right or not,
//                  points, ms from the question's start, and whether it was
//                  taken out with its pupil
#pragma once

namespace SQLite {
class Database;
}

namespace classroom::registro {

inline constexpr int LatestSchemaVersion = 2;
// The file's mark as ZAMO's register (PRAGMA application_id): "ZAMO".
inline constexpr int ApplicationId = 0x5A414D4F;

int schemaVersion(SQLite::Database& db);
int applicationId(SQLite::Database& db);

// Runs the steps from the file's version up to target (<= the latest), all in
// one transaction, which it begins immediately (so another process opening
// the same old file waits and then finds it migrated). Does nothing when the
// file is at target or past it.
void migrate(SQLite::Database& db, int target = LatestSchemaVersion);

}  // namespace classroom::registro
