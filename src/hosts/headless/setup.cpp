#include "hosts/headless/setup.h"

namespace headless {
void setUpMachine(const char*, const std::vector<std::pair<char, std::string>>&) {}
}  // namespace headless
