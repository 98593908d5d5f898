#pragma once

#include <memory>

#include "game/adornments/Adornment.hpp"

namespace game {

class Level;
class Turret;

/// A closed turret hatch in the ground, or the wreck a dead turret leaves: it meets nothing, so it never
/// touches the avatar's hold weapon. A closed one can spring open into a live turret.
class AdornClosedTrap final : public Adornment {
  public:
    static constexpr double DEFAULT_TIME_TO_SHOOT = 0.25;
    static constexpr int DEFAULT_NUMBER_OF_SHOTS = 7;

    AdornClosedTrap(Key key, double x = 0, double y = 0, bool destroyed = false);

    /// Goes, and a turret with these settings takes its place; with a level, the turret holds the level's
    /// current burst.
    std::shared_ptr<Turret> turnIntoTheRealThing(Level* levelIfYouWantToAddBurst = nullptr,
                                                 double timeToShoot = DEFAULT_TIME_TO_SHOOT,
                                                 int numberOfShots = DEFAULT_NUMBER_OF_SHOTS);

    /// Whether it shows a dead turret's wreck.
    bool destroyed() const { return destroyed_; }

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    bool destroyed_;
};

}  // namespace game
