// A class's list of names, as the teacher writes it in a text file: one name
// a line (UTF-8, a byte order mark allowed, CR LF or LF), blank lines and
// lines starting with # left out. After a name, "+50%" or "+100%" gives that
// pupil extra time. "Old name -> New name" renames a pupil the register
// knows (a nickname typed in earlier games joins the list's name, with its
// results).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classroom::registro {

struct ListedName {
    int line = 0;      // in the file, from 1
    std::string name;  // CP437, as a pupil's name is kept (classroom/names.h)
    int extraTimePercent = 0;
    std::optional<std::string> formerName;  // CP437, for "old -> new"
};

struct ClassListProblem {
    int line = 0;
    std::string message;  // Italian, UTF-8
};

// The names of the file, or its problems (every bad line, each named by its
// number; a name twice is a problem). Reads the whole text as one list.
std::vector<ListedName> readClassList(std::string_view utf8Text,
                                      std::vector<ClassListProblem>& problems);

}  // namespace classroom::registro
