#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "game/enemies/pieces/PieceFunctionFollower.hpp"

namespace game {

/// A ring of the flying robot snake: it follows the snake's wavy path on the screen, sped up at first, a
/// little behind the ring ahead. It grows the tail behind it, ring by ring, and its death is passed down the
/// tail one ring every 0.2 s.
class RobotoSnakeRing : public PieceFunctionFollower {
  public:
    static constexpr double LIFE = 3;
    static constexpr std::int32_t POINTS = 50;
    static constexpr int GROUP = 9;
    static constexpr double FPS = 12;
    /// Seconds of game time between two rings of a growing tail.
    static constexpr double GROWTH_DELAY = 0.05;
    /// Function time a ring runs behind the one ahead.
    static constexpr double RING_TIME_GAP = 1.15;
    /// Seconds between two deaths down the tail.
    static constexpr double DEATH_DELAY = 0.2;
    /// The rush at the start: the pace is 1 + RUSH e^-t times the cruising one.
    static constexpr double RUSH = 7;
    static constexpr double PATH_SPEED = 10;
    static constexpr double SWAY = 10;
    static constexpr double START_SHADOW_HEIGHT = 7;

    /// The follower's start and the rings that grow behind this one, by name.
    struct Settings {
        double x = 0;
        double y = 0;
        double startDir = 0;
        double startTime = 0;
        /// Rings behind this one, grown one by one.
        std::uint32_t tailSize = 0;
    };

    RobotoSnakeRing(Key key, const Settings& settings);

    /// The follower's update with the frame time scaled by the rush.
    void update(double dt) override;
    /// Once: the Piece death, then the ring behind dies without reward 0.2 s later.
    void die(bool reward) override;
    /// The Piece removal, then it no longer hears the ring behind.
    void destroy() override;
    /// Remembers the ring behind: once that one is removed, this one goes as soon as it is out of view.
    void addNextTailRing(const std::shared_ptr<RobotoSnakeRing>& nextRing);

    RobotoSnakeRing* nextRing() const { return nextRing_.get(); }
    const Settings& settings() const { return settings_; }
    double timeSinceCreated() const { return timeSinceCreated_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void followedFunction(double dt, double time, Vector2D& result) override;
    /// The catalogue body and the clip prefix of the kind.
    virtual const char* bodyName() const { return "pe_roboto_snake_ring_gunner"; }
    virtual const char* clipName() const { return "img_roboto_snake_ring_gunner"; }
    virtual void takeLifeAndPoints();
    virtual void takeShadow();

  private:
    void increase(const Settings& settings);

    Settings settings_;
    eng::Ref<RobotoSnakeRing> nextRing_;
    eng::Signal<>::Id nextRingListener_ = 0;
    double timeSinceCreated_ = 0;
};

}  // namespace game
