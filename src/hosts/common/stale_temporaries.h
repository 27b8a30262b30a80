// The hidden temporary files ".zamo-PID-N.tmp" that a save or a recovery file
// leaves behind when its process is killed while writing (kill -9, the power
// gone): listings never show them, so the next start looks at them in the
// directory of every drive, once the process that wrote one is gone.
//
// One that is a whole question file (list/question_file.h) holds a list that
// may be nowhere else: it takes the first free recovery name beside it
// ("ZAMO-REC.ZMO", "ZAMO-RE1.ZMO" …, never over a file there), unless a
// recovery file there already holds the same bytes. Any other (half written,
// empty, or already under a name) is removed.
#pragma once

#include <string>
#include <vector>

namespace hosts {

// A line for stderr (ended by "\n") for each list kept, or left where it is
// when every recovery name beside it is taken.
std::vector<std::string> removeStaleTemporaries();

}  // namespace hosts
