/*
 * Turns 64-bit draws into PINs and hexadecimal secrets, and compares secrets. The generator is an
 * argument of makePin and makeSecret, so a seeded one repeats their results; the PIN goes through
 * drawBelow, while a secret is two raw draws cut into four-bit digits.
 */
#include "classroom/secrets.h"

namespace classroom {

std::uint64_t SystemRandomness::next() {
    return (std::uint64_t{device_()} << 32) | device_();
}

std::uint64_t drawBelow(Randomness& random, std::uint64_t n) {
    // Draws above the last whole multiple of n would favour the low values.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    // With n = 10, UINT64_MAX ends in 5, so limit ends in 0, and a draw from limit up is thrown
    // again.
    std::uint64_t value;
    do value = random.next();
    while (value >= limit);
    return value % n;
}

std::string makePin(Randomness& random, std::string_view previous) {
    std::string pin;
    do pin = std::to_string(100000 + drawBelow(random, 900000));
    while (pin == previous);
    return pin;
}

std::string makeSecret(Randomness& random) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string secret;
    for (int half = 0; half < 2; ++half) {
        std::uint64_t bits = random.next();
        for (int i = 0; i < 16; ++i, bits >>= 4) secret += Digits[bits & 15];
    }
    return secret;
}

bool sameSecret(std::string_view given, std::string_view secret) {
    if (given.size() != secret.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < secret.size(); ++i) {
        difference |= static_cast<unsigned char>(given[i] ^ secret[i]);
    }
    return difference == 0;
}

}  // namespace classroom
