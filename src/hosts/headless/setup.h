// The headless machine's disks: the default drives, then the --drive maps.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace headless {
void setUpMachine(const char* argv0, const std::vector<std::pair<char, std::string>>& drives);
}
