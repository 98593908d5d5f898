#pragma once

#include <cstdint>
#include <string>

#include "game/menu/highscores/LineLeftMidleRightGroup.hpp"

namespace game {

class LevelEntry;

/// One chapter's row: its name, its saved best with thousands separators, and three star slots.
class HighscoreLine final : public LineLeftMidleRightGroup {
  public:
    /// The name's box holds eight letters at size 8; the score's lies between it and the stars.
    static constexpr double NAME_WIDTH = 40;
    static constexpr double SCORE_WIDTH = 50;
    static constexpr double TEXT_HEIGHT = 11;

    explicit HighscoreLine(const LevelEntry& levelEntry);

    /// The score's digits with "." before every group of three from the right; a negative score is "-" and
    /// the separated digits of its magnitude.
    static std::string separateScore(std::int64_t score);
};

}  // namespace game
