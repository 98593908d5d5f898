#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "game/enemies/minions/LaseRobotoControlled.hpp"
#include "game/enemies/minions/RobotoConveyer.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// A one-slot carrier that cycles through its points carrying a controlled laser robot: the beam charges at
/// the start of every leg towards a shooting point and goes off at the start of the first leg towards
/// another point.
class RobotoConveyerLaser final : public RobotoConveyer {
  public:
    /// The defaults are the forest's side cannon: from the right, round a rectangle across the screen.
    struct Settings {
        /// The home point at the start.
        double screenX = 180;
        double screenY = 120;
        /// The rider's charge before each shooting leg.
        double chargeTime = 1.5;
        /// The screen points of the round, and the seconds of each leg.
        std::vector<Vector2D> cycle = {{140, 120}, {140, 40}, {20, 40}, {20, 120}};
        double tweenTime = 1.5;
        /// The points whose legs the rider fires on.
        std::vector<int> shootingPoints = {1, 2};
    };

    explicit RobotoConveyerLaser(Key key);
    RobotoConveyerLaser(Key key, Settings settings);

    void update(double dt) override;

    LaseRobotoControlled* rider() const { return rider_.get(); }
    int lastIndex() const { return lastIndex_; }

  protected:
    void afterConstruct() override;

  private:
    double chargeTime_;
    std::vector<int> shootingPoints_;
    eng::Ref<LaseRobotoControlled> rider_;
    int lastIndex_ = -1;
};

}  // namespace game
