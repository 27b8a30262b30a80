#include "hosts/common/drive_setup.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/dos.h"

namespace hosts {

void setUpDefaultDrives(const char* argv0) {
    std::string startDir;
    if (char* cwd = ::getcwd(nullptr, 0)) {
        startDir = cwd;
        std::free(cwd);
    }
    const char* home = std::getenv("HOME");
    dos::setupDrives(dos::dataDirectoryFromExecutable(argv0), startDir, home ? home : "");
}

}  // namespace hosts
