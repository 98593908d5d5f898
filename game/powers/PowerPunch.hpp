#pragma once

#include <memory>

#include "game/powers/Power.hpp"

namespace eng {
class Image;
}

namespace game {

/// The hand boss's shock ring: grows from its world point over the whole screen on an eased 2 s clock, hurts
/// while that clock is below 4/3 (out to about 213 px), then fades while it keeps growing; it shakes the
/// screen and the ground when it is made.
class PowerPunch final : public Power {
  public:
    static constexpr double EXPLOSION_DURATION = 2;
    static constexpr double BODY_DELAY_FACTOR = 0;
    static constexpr double BODY_DISABLE_FACTOR = 2.0 / 3.0;
    static constexpr double EXPLOSION_ORIGINAL_RADIUS = 40;
    static constexpr double EXPLOSION_FINAL_RADIUS = 300;
    /// Real seconds of the eased clock's run from 0 to EXPLOSION_DURATION.
    static constexpr double CLOCK_TWEEN_TIME = 2.1;
    static constexpr double SHAKE_FORCE = 2;
    static constexpr double SHAKE_DURATION = 3;

    /// World coordinates.
    PowerPunch(Key key, double x, double y);

    void update(double dt) override;
    void destroy() override;
    /// The ring's radius now (the body's circle).
    double collisionRadius() const { return EXPLOSION_ORIGINAL_RADIUS * scale_; }
    const std::shared_ptr<eng::Image>& image() const { return img_; }

    /// The eased clock, 0 to EXPLOSION_DURATION.
    double timeSinceCreated = 0;

  protected:
    void initThing() override;
    void initViews() override;
    void createShape() override;
    void afterConstruct() override;

  private:
    double finalScale_ = EXPLOSION_FINAL_RADIUS / EXPLOSION_ORIGINAL_RADIUS;
    double startScale_ = 1;
    double scale_ = 1;
    std::shared_ptr<eng::Image> img_;
};

}  // namespace game
