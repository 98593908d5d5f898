#pragma once

#include <memory>
#include <vector>

#include "game/enemies/pieces/Piece.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// A copter that flies its trail of screen points, one straight leg after another, rocking in the air for a
/// moment at the start of each, and is removed without reward once the trail is used up. It consumes the
/// list it flies: copters handed the same list share it. Weak (one hit, 50 points), it hurts the avatar on
/// contact and flies over props and grounds.
class Robotocopter : public Piece {
  public:
    using Trail = std::vector<Vector2D>;
    static constexpr double DEFAULT_VELOCITY = 100;
    static constexpr double HOVER_TIME = 0.25;
    /// Degrees of the rocking, and its pace in half-turns of the cosine per second.
    static constexpr double ROCKING_ANGLE = 10;
    static constexpr double ROCKING_PACE = 12;
    static constexpr double SHADOW_HEIGHT = 30;
    static constexpr std::int32_t POINTS = 50;
    static constexpr int GROUP = 8;
    static constexpr double FPS = 36;

    /// Flies a list of its own.
    Robotocopter(Key key, Trail trail = {}, double velocity = DEFAULT_VELOCITY);
    /// Flies (and empties) the list it is handed, shared with whoever else holds it.
    Robotocopter(Key key, std::shared_ptr<Trail> trail, double velocity = DEFAULT_VELOCITY);

    void update(double dt) override;
    /// Appends a screen point to the trail.
    void addTrailPoint(double x, double y);

    /// The points still to fly to.
    const Trail& trail() const;
    const std::shared_ptr<Trail>& sharedTrail() const { return trail_; }
    double velocity() const { return robotVelocity; }
    double hoverCountdown() const { return hover_; }
    double legTimeLeft() const { return legLeft_; }
    const Vector2D& legTarget() const { return target_; }

    double robotVelocity;

  protected:
    void initCollisionInfo() override;
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    std::shared_ptr<Trail> trail_;
    double hover_ = 0;
    double legLeft_ = -1;
    double legTotal_ = -1;
    Vector2D target_{-1, -1};
    Vector2D start_;
};

}  // namespace game
