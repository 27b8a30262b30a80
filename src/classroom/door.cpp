/*
 * Counts newcomers per address: admit adds one or refuses at the cap, and left takes one off.
 */
#include "classroom/door.h"

namespace classroom {

bool Door::admit(const std::string& address) {
    // A new entry starts at 0, below the cap, so a refusal never leaves an empty one behind.
    int& count = newcomers_[address];
    if (count >= NewcomersPerAddress) return false;
    ++count;
    return true;
}

void Door::left(const std::string& address) {
    const auto it = newcomers_.find(address);
    if (it == newcomers_.end()) return;
    if (--it->second <= 0) newcomers_.erase(it);
}

int Door::newcomers(const std::string& address) const {
    const auto it = newcomers_.find(address);
    return it == newcomers_.end() ? 0 : it->second;
}

}  // namespace classroom
