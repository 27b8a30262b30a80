#include "hosts/headless/setup.h"

#include "hosts/common/drive_setup.h"
#include "platform/dos.h"

namespace headless {

// The drives every host has, then each --drive L=DIR of the command line.
void setUpMachine(const char* argv0, const std::vector<std::pair<char, std::string>>& drives) {
    hosts::setUpDefaultDrives(argv0);
    for (const auto& [letter, dir] : drives) {
        if (dir.empty()) {
            dos::unmapDrive(letter);
        } else {
            dos::mapDrive(letter, dir);
        }
    }
}

}  // namespace headless
