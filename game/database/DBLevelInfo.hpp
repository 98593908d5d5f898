#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/device/StoredRecord.hpp"

namespace game {

/// One level's saved progress: its high score and whether it is unlocked.
class DBLevelInfo final : public eng::StoredRecord {
  public:
    /// The type name the save store tags these records with.
    static constexpr std::string_view TYPE_NAME = "DBLevelInfo";
    /// The stored body: 4 bytes of score, most significant first, then 1 byte of flag.
    static constexpr std::size_t BODY_SIZE = 5;

    DBLevelInfo() = default;
    DBLevelInfo(std::int32_t highscore, bool unlocked) : highscore(highscore), unlocked(unlocked) {}

    /// The best score of the level.
    std::int32_t highscore = 0;
    /// Whether the level can be chosen.
    bool unlocked = false;

    std::vector<std::uint8_t> writeExternal() const override;
    void readExternal(std::span<const std::uint8_t> body) override;
    /// False when the last body read held a flag byte other than 0 or 1.
    bool wellFormed() const { return wellFormed_; }

    /// A level score (a real) as a stored high score: rounded down and clamped to the 32-bit range, NaN as 0.
    static std::int32_t toHighscore(double score);

  private:
    bool wellFormed_ = true;
};

}  // namespace game
