// Question files for the command line: reading one into a list by the
// program's own rules, and writing a list with the program's own writer (the
// file appears complete or not at all).
#pragma once

#include <string>

#include "list/host_file.h"

namespace zamolist {

using ZmoFacts = QuestionFileFacts;

// Reads path into list as "Carica" does. Only a regular file
// is read (a device or a FIFO is refused, as the program never opens one),
// and no more of it than the list can take; the rest is only counted. false
// with an Italian reason when the file cannot be read.
bool loadQuestionFile(const std::string& path, QuestionList& list, ZmoFacts& facts,
                      std::string& reason);

// Whether path ends in a name the program can list and open as it stands: a
// DOS 8.3 name with the extension .ZMO (either case).
bool isListableName(const std::string& path);

// Writes list to path (the name as isListableName wants it)
// with the program's writer, under the name as typed: the program finds an
// 8.3 name in either case. A file whose name differs from it only in case is
// the same file to the program, and is replaced. written is the path of the
// file written. A name that is a symbolic link is written through, as the
// program writes through one: the question file it leads to is replaced and
// the link stays (linkTarget then says where it leads); a link to anything
// but a .ZMO file is refused, and what it leads to is left as it is.
bool saveQuestionFile(const std::string& path, const QuestionList& list, std::string& written,
                      std::string& reason, std::string* linkTarget = nullptr);

}  // namespace zamolist
