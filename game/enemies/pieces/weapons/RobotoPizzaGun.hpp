#pragma once

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// The pizza robot's nose gun: it does not turn, but fires straight at its target's present position at a
/// fixed rate while it lies within 20 px of the view. It aims at the avatar while the avatar is in the world,
/// else keeps a townsperson it chose in view while that one lives and is active. No points; one hit ends it.
class RobotoPizzaGun : public Piece {
  public:
    static constexpr unsigned SHOOT_DISABLED = 0;
    static constexpr unsigned SHOOT_CONSTANT = 1;
    static constexpr double SHOOTS_PER_SECOND = 0.75;
    static constexpr double SHOOTING_MARGIN = 20;
    static constexpr double FPS = 12;

    explicit RobotoPizzaGun(Key key);

    /// The Piece update, then the target choice, then the shot.
    void update(double dt) override;
    /// A small plasma shot from the gun straight at the target; none without a valid target.
    void shoot();

    unsigned shootingMode = SHOOT_CONSTANT;
    double shootsPerSecond = SHOOTS_PER_SECOND;

    Thing* seekTarget() const { return seekTarget_.get(); }
    void setSeekTarget(Thing* target);
    double timeSinceLastShot() const { return timeSinceLastShot_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    virtual void updateShootingLogic(double dt);

  private:
    eng::Ref<Thing> seekTarget_;
    double timeSinceLastShot_ = 0;
};

}  // namespace game
