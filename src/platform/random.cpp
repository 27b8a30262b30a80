/*
 * Keeps one 32-bit state that each draw advances, so the same seed gives the same numbers again.
 */
#include "platform/random.h"

#include "platform/clock.h"

namespace rng {
namespace {
std::uint32_t state = 0;
}

void setSeed(std::uint32_t seed) {
    state = seed;
}
std::uint32_t seed() {
    return state;
}

void randomize() {
    int h, m, s, hundredths;
    dos::getTime(h, m, s, hundredths);
    state = static_cast<std::uint32_t>(((h * 60 + m) * 60 + s) * 100 + hundredths);
}

int random(int n) {
    state = state * 134775813u + 1u;
    if (n <= 0) return 0;
    // Scales by the high half of the product: state 0x80000000 with n 10 gives 5.
    return static_cast<int>((static_cast<std::uint64_t>(state) * static_cast<std::uint32_t>(n)) >>
                            32);
}
}  // namespace rng
