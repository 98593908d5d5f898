/*
 * Converts a level record to and from its fixed five bytes, and a real score to the integer
 * stored.
 */
#include "game/database/DBLevelInfo.hpp"

#include <cmath>
#include <limits>

namespace game {

std::vector<std::uint8_t> DBLevelInfo::writeExternal() const {
    const auto u = static_cast<std::uint32_t>(highscore);  // two's complement by definition since C++20
    // A score of 258, unlocked, gives 0, 0, 1, 2, 1.
    return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u),
            static_cast<std::uint8_t>(unlocked ? 1 : 0)};
}

void DBLevelInfo::readExternal(std::span<const std::uint8_t> body) {
    if (body.size() != BODY_SIZE) {
        // A wrong length leaves score and flag as they were and only marks the record.
        wellFormed_ = false;
        return;
    }
    const std::uint32_t u = (std::uint32_t{body[0]} << 24) | (std::uint32_t{body[1]} << 16) |
                            (std::uint32_t{body[2]} << 8) | std::uint32_t{body[3]};
    highscore = static_cast<std::int32_t>(u);
    unlocked = body[4] == 1;
    // A flag of 2 reads as locked and marks the record malformed.
    wellFormed_ = body[4] <= 1;
}

std::int32_t DBLevelInfo::toHighscore(double score) {
    if (std::isnan(score)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    const double f = std::floor(score);
    // Clamped before the cast, which is undefined outside the 32-bit range; in range, 12.9 gives
    // 12 and -0.5 gives -1.
    if (f <= lo) return std::numeric_limits<std::int32_t>::min();
    if (f >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(f);
}

}  // namespace game
