// Question files at host paths, for the tools: read by the program's own
// reader into a list, and the list in memory written by the program's own
// writer (the file appears complete or not at all). A failure is a plain
// Italian reason ("il file non esiste"), never a prompt.
#pragma once

#include <string>
#include <string_view>

#include "list/question_list.h"

struct QuestionFileFacts {
    bool hasHeader = false;    // the file holds at least one record
    int recordsAfterLast = 0;  // question records the program does not read (beyond 180)
    long extraBytes = 0;       // bytes after the last whole record, never read
};

// Reads a file's bytes into list as "Carica" does: the list reset first (every
// slot blank), then the header's time, questions per game, creator and date,
// then up to MaxQuestions questions, lengths cut to their fields.
QuestionFileFacts loadQuestionBytes(std::string_view bytes, QuestionList& list);

// The same from the file at hostPath; false with a reason when it cannot be read.
bool loadHostQuestionFile(const std::string& hostPath, QuestionList& list, QuestionFileFacts& facts,
                          std::string& reason);

// Writes the list in memory to hostPath (a new file takes the name in upper
// case, an existing one is replaced and keeps its name): the header with
// today's date, then questions 1..questionCount. written is hostPath with the
// name the file has on disk. The directory is reached as drive A: while the
// file is written.
bool saveHostQuestionFile(const std::string& hostPath, std::string& written, std::string& reason);
