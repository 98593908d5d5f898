#pragma once

#include <vector>

#include "game/enemies/pieces/Piece.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// A copter that flies through the trail's points (screen coordinates) in order at its speed, taking each
/// point out of its list as it reaches it, and is removed once the list is empty.
class Robotocopter : public Piece {
  public:
    Robotocopter(Key key, std::vector<Vector2D> trail, double velocity = 100);

    void update(double dt) override;
    const std::vector<Vector2D>& trail() const { return trail_; }
    double velocity() const { return velocity_; }

  protected:
    void afterConstruct() override;

  private:
    std::vector<Vector2D> trail_;
    double velocity_;
};

}  // namespace game
