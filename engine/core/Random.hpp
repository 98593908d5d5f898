#pragma once

#include <cstdint>
#include <random>

namespace eng {

/// The one seedable random source. Everything random in the game and the engine draws from it.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    /// A double in [0, 1), never 1: built from 53 random bits.
    double next01() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 gen_;
};

/// The process-wide source.
Random& randomSource();
void seedRandom(std::uint64_t seed);
/// A double in [0, 1), never 1.
double random01();
/// A whole number in [0, n) for n > 0 (floor of random01() * n, clamped to n - 1).
std::size_t randomIndex(std::size_t n);

}  // namespace eng
