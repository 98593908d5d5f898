#include "game/utils/ArrayOperations.hpp"

#include "engine/core/Random.hpp"

namespace game {

std::size_t ArrayOperations::swapPartner(std::size_t i, std::size_t n) {
    const std::size_t span = n - 1 - i;
    auto step = static_cast<std::size_t>(eng::random01() * static_cast<double>(span));
    // The draw never reaches 1, but clamp anyway so a rounding can never step past the last element.
    if (step >= span) step = span - 1;
    return i + 1 + step;
}

}  // namespace game
