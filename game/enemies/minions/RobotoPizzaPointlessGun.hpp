#pragma once

#include "game/enemies/minions/BasePizza.hpp"

namespace game {

/// An armed pizza robot drifting at a fixed velocity (also on the water), with the standard nose gun or,
/// when breakable, the self-destroying one. No points, no edge warning; disarmed it only looks alarmed (it
/// neither flees nor flashes) and dies at the avatar's touch.
class RobotoPizzaPointlessGun final : public BasePizza {
  public:
    explicit RobotoPizzaPointlessGun(Key key, double velocityX = 0, double velocityY = 0,
                                     bool breakable = false);

    void update(double dt) override;
    double velocityX() const { return velocityX_; }
    double velocityY() const { return velocityY_; }
    bool breakable() const { return breakable_; }

  protected:
    void initThing() override;
    void initViews() override;
    void registerWarning() override {}
    std::shared_ptr<Piece> makeNosePiece() override;

  private:
    double velocityX_;
    double velocityY_;
    bool breakable_;
};

}  // namespace game
