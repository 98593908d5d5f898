#pragma once

#include "engine/core/Ref.hpp"
#include "game/powers/Power.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

class DaddyCrab;

/// The crab's thrown claw: it spins, swings round the point the finger was at for 5 s, then homes back on the
/// crab and is gone at its touch. It hurts what detects enemy powers, the crab too on the way out, and
/// nothing hurts it. Its removal, however it comes, hands the claw back to the crab.
class CrabBoomerang final : public Power {
  public:
    static constexpr double TIME_TO_FORWARD = 5;
    static constexpr double MAX_VELOCITY = 60;
    /// The pull toward the point it flies round, per second per pixel.
    static constexpr double PULL = 2;
    /// Degrees a second, toward smaller angles.
    static constexpr double SPIN = 400 * 3.14159265358979323846;
    static constexpr double SHADOW_HEIGHT = 7;

    /// The crab that threw it and the point to swing round, world coordinates.
    CrabBoomerang(Key key, const std::shared_ptr<DaddyCrab>& origin, double destinyX, double destinyY);

    void update(double dt) override;
    /// Nothing hurts it.
    bool hit(double value, double chargeValue = 1) override;
    /// The claw back to its crab, then the removal.
    void destroy() override;

    double timeToForward() const { return timeToForward_; }
    const Vector2D& velocity() const { return boomerangVel_; }
    const Vector2D& destiny() const { return destiny_; }
    DaddyCrab* origin() const;

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContactWithThing(Thing& thing) override;

  private:
    eng::Ref<DaddyCrab> origin_;
    Vector2D destiny_;
    Vector2D boomerangVel_;
    double timeToForward_ = TIME_TO_FORWARD;
    bool clawGiven_ = false;
};

}  // namespace game
