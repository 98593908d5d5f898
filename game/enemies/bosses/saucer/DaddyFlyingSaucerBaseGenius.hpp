#pragma once

#include <memory>
#include <vector>

#include "game/enemies/bosses/saucer/DaddyFlyingSaucerPiece.hpp"

namespace game {

/// The saucer's wide bottom ring: it turns anticlockwise and carries the eight buttons of the memory game on
/// a circle of 80 px, upright whatever its turn. It casts the saucer's shadow, which lifts at 25 px/s after
/// each switch-on up to a hover of at least 20 px. It holds its entrance over on its first update after it
/// rose.
class DaddyFlyingSaucerBaseGenius final : public DaddyFlyingSaucerPiece {
  public:
    static constexpr int N_SLOTS = 8;
    static constexpr double SLOT_RADIUS = 80;
    static constexpr double LIFT_SPEED = 25;
    static constexpr double HOVER_HEIGHT = 20;

    explicit DaddyFlyingSaucerBaseGenius(Key key);

    void update(double dt) override;
    /// The button slots, 45 degrees apart from the right, clockwise on screen.
    const std::vector<std::shared_ptr<PieceSlot>>& slotsGenius() const { return slotsGenius_; }

  protected:
    void initThing() override;
    void afterConstruct() override;

  private:
    std::vector<std::shared_ptr<PieceSlot>> slotsGenius_;
};

}  // namespace game
