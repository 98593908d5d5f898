/*
 * Serves its free functions from one generator built at first use, so reseeding restarts the
 * sequence for all their callers.
 */
#include "engine/core/Random.hpp"

namespace eng {

Random& randomSource() {
    static Random source;
    return source;
}

void seedRandom(std::uint64_t seed) {
    randomSource().seed(seed);
}

double random01() {
    return randomSource().next01();
}

std::size_t randomIndex(std::size_t n) {
    // Returns without a draw, so the sequence stays where it was.
    if (n == 0) return 0;
    auto i = static_cast<std::size_t>(random01() * static_cast<double>(n));
    return i < n ? i : n - 1;
}

}  // namespace eng
