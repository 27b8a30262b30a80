#include "hosts/headless/setup.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/dos.h"

namespace headless {

// C: the data directory beside the executable, A: the directory the run
// started in, D: the home directory (ZAMO_DRIVE_<L> in the environment may
// change them); then each --drive L=DIR of the command line.
void setUpMachine(const char* argv0, const std::vector<std::pair<char, std::string>>& drives) {
    std::string startDir;
    if (char* cwd = ::getcwd(nullptr, 0)) {
        startDir = cwd;
        std::free(cwd);
    }
    const char* home = std::getenv("HOME");
    dos::setupDrives(dos::dataDirectoryFromExecutable(argv0), startDir, home ? home : "");
    for (const auto& [letter, dir] : drives) {
        if (dir.empty()) {
            dos::unmapDrive(letter);
        } else {
            dos::mapDrive(letter, dir);
        }
    }
}

}  // namespace headless
