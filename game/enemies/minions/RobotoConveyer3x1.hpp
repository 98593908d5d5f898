#pragma once

#include "game/enemies/minions/RobotoConveyer.hpp"

namespace game {

/// A carrier of three lines of one slot (line 0 lowest) that glides from screen (x, y) to (toX, toY) in
/// tweenTime seconds and hovers there; the script mounts its riders.
class RobotoConveyer3x1 final : public RobotoConveyer {
  public:
    /// Holding still at the screen's corner.
    explicit RobotoConveyer3x1(Key key);
    RobotoConveyer3x1(Key key, const Glide& glide);

    const Glide& glide() const { return glide_; }

  private:
    Glide glide_;
};

}  // namespace game
