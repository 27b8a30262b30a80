// Question files at host paths, for the tools: read by the program's own
// reader into a list, and a list written by the program's own writer (the
// file appears complete or not at all). A failure is a plain
// Italian reason ("il file non esiste"), never a prompt.
#pragma once

#include <string>

#include "list/question_list.h"

struct QuestionFileFacts {
    bool hasHeader = false;    // the file holds at least one record
    int recordsAfterLast = 0;  // question records the program does not read (beyond 180)
    long extraBytes = 0;       // bytes after the last whole record, never read
};

// Reads the file at hostPath into list as "Carica" does: the list reset first
// (every slot blank), then the header's time, questions per game, creator and
// date, then up to MaxQuestions questions, lengths cut to their fields; false
// with a reason when it cannot be read. Only a regular file is read (a device
// or a FIFO is refused, as the program never opens one), and no more of it
// than the list can take: the rest is told by the file's size.
bool loadHostQuestionFile(const std::string& hostPath, QuestionList& list, QuestionFileFacts& facts,
                          std::string& reason);

// Writes list to hostPath (a new file takes the name in upper case, an
// existing one is replaced and keeps its name): the header with today's
// date, then questions 1..questionCount. written is hostPath with the name
// the file has on disk. The directory is reached as drive A: while the file
// is written.
bool saveHostQuestionFile(const std::string& hostPath, const QuestionList& list,
                          std::string& written, std::string& reason);
