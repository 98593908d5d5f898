#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// The villain's volleyball. It grows in, then flies: a high arc down to the beach when served, a straight
/// drop toward the crab's receiver when the player returns it. Only past 0.45 of a flight can it be touched
/// (it flashes green then): a finger that begins to touch it returns it, a receiver sends it out again or
/// uses it up. A ball that comes to the end of its flight explodes there.
class VolleyBall final : public Piece {
  public:
    static constexpr int GROUP = 9;
    static constexpr double FPS = 30;
    static constexpr double MAX_HEIGHT = 1;
    static constexpr double VULNERABILITY_LIMIT = 0.45;
    static constexpr double DEFAULT_APPEAR_TIME = 1;
    /// The growing in: the height factor, the width's limit and the bounce it ends with.
    static constexpr double APPEAR_SCALE_Y = 0.8;
    static constexpr double APPEAR_WIDTH_LIMIT = 0.75;
    static constexpr double APPEAR_WIDTH = 0.8;
    static constexpr double APPEAR_BOUNCE_FORCE = 0.1;
    static constexpr double APPEAR_BOUNCE_TIME = 0.8;
    static constexpr double LAUNCH_BOUNCE_FORCE = 1;
    static constexpr double LAUNCH_BOUNCE_TIME = 0.33;
    /// The shadow's height at the top of a flight.
    static constexpr double SHADOW_HEIGHT = 50;
    static constexpr const char* BUMP_SOUND = "sfx_volley_bump";
    static constexpr double BUMP_VOLUME = 0.5;
    static constexpr std::uint32_t EXPLODE_COLOR = 0xFF1212;
    /// The player's return.
    static constexpr double RETURN_TIME = 0.5;

    /// Returns fly to playerTarget; it grows in for appearTime seconds.
    VolleyBall(Key key, const std::shared_ptr<Thing>& playerTarget, double appearTime = DEFAULT_APPEAR_TIME);

    void update(double dt) override;
    /// Nothing hurts it.
    bool hit(double value, double chargeValue = 1) override;
    /// A serve arc to the point.
    void launchUp(double toX, double toY, double duration);
    /// A straight drop to the point.
    void launchDown(double toX, double toY, double duration);
    /// A drop to the target, whose position the end point then follows.
    void launchDownToTarget(double duration);
    /// A red flash, a nine-square blast where it is, and its death without reward.
    void explode();

    bool appeared() const { return appearingCount_ <= 0; }
    /// Grown in and past 0.45 of its flight.
    bool touchable() const;
    bool parabol() const { return parabol_; }
    bool goingToTarget() const { return goingToTarget_; }
    double trajectoryCount() const { return trajectoryCount_; }
    double trajectoryDuration() const { return trajectoryDuration_; }
    double deepZ() const { return deepZ_; }
    const Vector2D& beginning() const { return beginning_; }
    const Vector2D& end() const { return end_; }
    Thing* target() const { return target_.get(); }
    /// Whether a flight is asked for or under way.
    bool launched() const { return launched_ || memorized_.has_value(); }

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContact(Thing& other) override;
    void handleBeginContactWithFinger(Finger& finger) override;
    /// Touching it never hurts.
    void handleEndContactWithFinger(Finger& /*finger*/) override {}

  private:
    struct Flight {
        Vector2D to;
        double duration;
    };
    void launch(const Flight& flight);
    void ask(const Flight& flight);
    /// The target's place, or the last one seen once it is gone.
    Vector2D targetPoint();

    eng::Ref<Thing> target_;
    Vector2D lastTargetPoint_;
    double appearingCount_;
    Vector2D beginning_;
    Vector2D end_;
    std::optional<Flight> memorized_;
    double trajectoryCount_ = 0;
    double trajectoryDuration_ = 1;
    bool parabol_ = false;
    bool goingToTarget_ = false;
    bool launched_ = false;
    double deepZ_ = 0;
};

}  // namespace game
