#pragma once

#include "game/enemies/minions/RobotoConveyer.hpp"

namespace game {

/// A carrier of one line of two slots that glides from screen (x, y) to (toX, toY) in tweenTime seconds
/// and hovers there; the script mounts its riders.
class RobotoConveyer1x2 final : public RobotoConveyer {
  public:
    /// Holding still at the screen's corner.
    explicit RobotoConveyer1x2(Key key);
    RobotoConveyer1x2(Key key, const Glide& glide);

    const Glide& glide() const { return glide_; }

  private:
    Glide glide_;
};

}  // namespace game
