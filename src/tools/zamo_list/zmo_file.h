// Question files for the command line: reading one into the program-wide
// list by the program's own rules, and writing the list with the program's
// own writer (the file appears complete or not at all).
#pragma once

#include <string>

namespace zamolist {

struct ZmoFacts {
    bool hasHeader = false;    // the file holds at least one record
    int recordsAfterLast = 0;  // question records the program does not read (beyond 180)
    long extraBytes = 0;       // bytes after the last whole record, never read
};

// Reads path into the list as "Carica" does: every slot blank first, then the
// header's time, questions per game, creator and date, then up to
// MaxQuestions questions, lengths cut to their fields. false with an Italian
// reason when the file cannot be read.
bool loadQuestionFile(const std::string& path, ZmoFacts& facts, std::string& reason);

// Whether path ends in a name the program can list and open as it stands: a
// DOS 8.3 name with the extension .ZMO (either case).
bool isListableName(const std::string& path);

// Writes the list in memory to path (the name as isListableName wants it; a
// new file takes it in upper case, an existing one is replaced and keeps its
// name): the header with today's date, then questions 1..questionCount.
// written is path with the name the file has on disk.
bool saveQuestionFile(const std::string& path, std::string& written, std::string& reason);

}  // namespace zamolist
