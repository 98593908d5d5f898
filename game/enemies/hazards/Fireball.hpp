#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "game/enemies/hazards/Hazard.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

class FireBallSpot;

/// A fireball lobbed from one lava spot to another: it flies to where its destination stood at launch,
/// slowly at both ends and largest halfway, and lands there with a splash.
class Fireball final : public Hazard {
  public:
    static constexpr double FIREBALL_VELOCITY = 50;
    static constexpr double LANDING = 0.99;
    static constexpr double END_SCALE = 0.5;
    static constexpr double MIDDLE_SCALE = 1.25;

    Fireball(Key key, double X, double Y, const std::shared_ptr<FireBallSpot>& to);

    void update(double dt) override;

    /// Progress of the flight, 0 to 1.
    double tweener = 0;
    double flightTime() const { return flightTime_; }
    double drawnScale() const { return userScaleX(); }

  protected:
    void initViews() override;
    void afterConstruct() override;

  private:
    double beginX_;
    double beginY_;
    double endX_;
    double endY_;
    double flightTime_;
    eng::Ref<Thing> destiny_;
    /// Where the destination was last seen, for the splash once it is gone.
    Vector2D destinyLastSeen_;
    std::shared_ptr<FireBallSpot> destinyAtStart_;
};

}  // namespace game
