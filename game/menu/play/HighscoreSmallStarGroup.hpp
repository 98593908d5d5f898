#pragma once

#include <memory>
#include <vector>

#include "engine/ui/HorizontalGroup.hpp"

namespace eng {
class Image;
}

namespace game {

/// A row of small stars, 2 px apart and centred vertically: star k has its own picture while k <= nStars, the
/// others are empty slots when slots are shown.
class HighscoreSmallStarGroup final : public eng::HorizontalGroup {
  public:
    static constexpr const char* STAR_PREFIX = "img_menu_star_small_s";

    HighscoreSmallStarGroup(int nStars, bool slotsShow, int nSlots);

    int nStars() const { return nStars_; }
    bool slotsShow() const { return slotsShow_; }
    int nSlots() const { return nSlots_; }
    /// The pictures' texture names, in order.
    std::vector<std::string> textureNames() const;

  private:
    int nStars_;
    bool slotsShow_;
    int nSlots_;
    std::vector<std::shared_ptr<eng::Image>> images_;
};

}  // namespace game
