#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// A small drone that homes on the avatar while it is in the world and drifts to a halt while it is lifted;
/// drones that touch push each other apart, and one that touches the avatar blows up on the spot.
class RobotoSniffer final : public Piece {
  public:
    static constexpr double MAX_SPEED = 80;
    static constexpr double ATTRACTION_FORCE = 80;
    static constexpr double REPELL_FORCE = 100;
    static constexpr double ACTIVATION_DELAY_MAX = 0.3;
    static constexpr double FLOATING_PHASE_MAX = 10;
    static constexpr double HOVER_HEIGHT = 2;
    static constexpr double HOVER_PULSE = 7;
    static constexpr std::int32_t POINTS = 10;
    static constexpr int GROUP = 7;
    static constexpr double SHADOW_HEIGHT = 15;
    static constexpr double SHADOW_EXTRA_WIDTH = 5;

    RobotoSniffer(Key key, double initialXSpeed = 0, double initialYSpeed = 100);

    void update(double dt) override;
    void handleBeginContact(Thing& other) override;
    void handleEndContact(Thing& other) override;
    /// A blast of one square here, and the drone goes without points.
    void explode();

    const Vector2D& currentSpeed() const { return currentSpeed_; }
    bool isOn() const { return currentView() == viewOn_; }
    double activationDelay() const { return randomActivationDelay_; }
    /// The drones it touches now that are still in play.
    std::size_t numTouching() const;

  protected:
    void initCollisionInfo() override;
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;

  private:
    /// Speed above the top speed is cut to it, keeping the direction.
    void capSpeed();

    std::size_t viewOn_ = 0;
    std::size_t viewOff_ = 0;
    Vector2D currentSpeed_;
    std::vector<eng::Ref<Thing>> swarmSniffersColliding_;
    double randomActivationDelay_;
    double floatingAuxiliarTime_;
};

}  // namespace game
