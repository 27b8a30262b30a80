// Random numbers as the program's run-time library gave them: a 32-bit linear
// congruential generator, seeded from the clock.
#pragma once

#include <cstdint>

namespace rng {
void randomize();   // seed from the time of day
int random(int n);  // uniform 0..n-1 (0 when n <= 0)
void setSeed(std::uint32_t seed);
std::uint32_t seed();
}  // namespace rng
