#pragma once

#include "game/enemies/minions/BasePizza.hpp"

namespace game {

/// The walking pizza robot: it walks distanceSide px along x and distance px along y at the same time, 35
/// px/s on each axis (negative distances go left or up), then stands. Its nose gun is the standard one, the
/// self-destroying one in the Survival level, or none. Once it has noticed the loss of its gun it flees up,
/// or sideways away from the middle of the view, speeding up by 10 px/s every second.
class RobotoPizza : public BasePizza {
  public:
    static constexpr double PIZZA_VELOCITY = 35;
    static constexpr double DESPERATION_ACCELERATION = 10;

    /// Its walk and its gun, by name.
    struct Settings {
        /// How far it walks down (negative: up), and sideways (positive: right).
        double distance = 60;
        double distanceSide = 0;
        /// It flees up (else sideways) when it despairs.
        bool runUp = true;
        bool withGun = true;
    };

    explicit RobotoPizza(Key key);
    RobotoPizza(Key key, const Settings& settings);

    void update(double dt) override;

    double walkingDistanceX() const { return walkingDistanceX_; }
    double walkingDistanceY() const { return walkingDistanceY_; }
    bool desperationAxisY() const { return desperationAxisY_; }

  protected:
    std::shared_ptr<Piece> makeNosePiece() override;

  private:
    /// One frame's walk along each axis with distance left; the last may go up to one step beyond it.
    void walk(double dt);

    double walkingDistanceX_;
    double walkingDistanceY_;
    bool desperationAxisY_;
    bool withGun_;
};

}  // namespace game
