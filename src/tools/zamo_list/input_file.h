// The text file an import reads, from the disk or standard input: the
// command line's side of the import, apart from the readers (which take
// bytes, so that they also serve where there is no file system).
#pragma once

#include <string>

namespace zamolist {

// Reads a whole file ("-" is standard input), at most MaxInputBytes of it.
// On failure returns false with an Italian reason ("il file non esiste").
bool readInputFile(const std::string& path, std::string& bytes, std::string& reason);

}  // namespace zamolist
