// Where the game's chance comes from (the PIN, the teacher's secret, the
// pupils' tokens, the order of the questions), and how secrets are compared.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace classroom {

class Randomness {
  public:
    virtual ~Randomness() = default;
    virtual std::uint64_t next() = 0;  // 64 uniform bits
};

// The system's generator (getrandom): for the program.
class SystemRandomness : public Randomness {
  public:
    std::uint64_t next() override;

  private:
    std::random_device device_;
};

// A seeded generator: for tests, the same draws every run.
class SeededRandomness : public Randomness {
  public:
    explicit SeededRandomness(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t next() override { return engine_(); }

  private:
    std::mt19937_64 engine_;
};

// Uniform in 0..n-1 (n > 0), without the bias of a plain modulo.
std::uint64_t drawBelow(Randomness& random, std::uint64_t n);

inline constexpr int PinDigits = 6;
// Six digits, the first not 0, never the same as previous (a new game's PIN
// differs from the last game's).
std::string makePin(Randomness& random, std::string_view previous);
// 128 bits as 32 lower-case hexadecimal digits.
std::string makeSecret(Randomness& random);
// Compares in a time that does not depend on where the texts differ.
bool sameSecret(std::string_view given, std::string_view secret);

}  // namespace classroom
