// The machine's drives at start (after platform::resetAll, which makes C: the
// current drive): C: the program's data directory, at its root, A: the directory the program was
// started from, then each mapping in its order (an empty directory unmaps the letter). Every other
// drive has nothing behind it. The caller decides where the mappings come from: the launcher adds
// the home directory and the environment, a scripted run only its command line.
#pragma once

#include <string>
#include <vector>

namespace hosts {

struct DriveMapping {
    char letter;
    std::string directory;  // "" leaves the drive unmapped
};

void setUpDrives(const std::string& dataDir, const std::vector<DriveMapping>& mappings);

// The program's data directory for an executable: <exe dir>/data (the build
// tree) if it exists, else <exe dir>/../share/zamo (an installed copy) if it
// exists, else <exe dir>/data. argv0 with a "/" names the executable; a bare
// name (found through PATH) is looked up through /proc/self/exe.
std::string dataDirectoryFromExecutable(const char* argv0);

}  // namespace hosts
