#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "game/Thing.hpp"

namespace game {

/// The wave a full stone meter calls: a translucent screen-wide sheet pinned to the view that holds the
/// level's timeline while it runs. Everything it begins to touch splashes and every swimmer gets wet, in a
/// sweep from the right edge (at once) to the left one (0.5 s later); after its in clip and a stay of 1.5 s
/// it drains away under everything, drying the swimmers from the left edge on, and lets the timeline go on.
class Tsunami final : public Thing {
  public:
    static constexpr double STAY_DURATION = 1.5;
    static constexpr unsigned GROUP = 6;
    /// Where the wave drains once it goes out.
    static constexpr unsigned DRAIN_GROUP = 1;
    /// The box it covers, wider than any view.
    static constexpr double WIDTH = 1000;
    static constexpr double HEIGHT = 240;
    /// The screen point it is pinned to: the middle of the view.
    static constexpr double SCREEN_X = 80;
    static constexpr double SCREEN_Y = 120;
    static constexpr double ALPHA = 0.6;
    static constexpr double FPS = 12;
    /// Seconds the sweep takes across the stage.
    static constexpr double SWEEP_TIME = 0.5;

    explicit Tsunami(Key key);

    void update(double dt) override;
    /// Only once the stay is over and only once: the timeline runs again, the wave drains, the swimmers dry
    /// in a sweep from the left, and signalDead tells the stones.
    void die(bool reward) override;
    /// Shots mean nothing to water.
    bool hit(double /*value*/, double /*chargeValue*/ = 1) override { return false; }
    /// A tap where only the wave lies is a tap on clear ground.
    bool isClearPlatform() const override { return true; }
    /// Removed after the frame.
    void end();
    /// Registers the wave and its stones for spawn (again: replaces).
    static void registerClasses();

    /// Whether the wave has begun to go out.
    bool dead() const { return dead_; }
    /// Seconds of the stay so far; negative before it began.
    double stayTime() const { return stayTimer_; }
    double stayDuration() const { return stayDuration_; }
    /// The swimmers it has soaked, in the order their contacts began (emptied as it goes out).
    std::size_t wetSwimmers() const { return vecWetSwimmers_.size(); }
    std::size_t inView() const { return inView_; }
    std::size_t stayView() const { return stayView_; }
    std::size_t outView() const { return outView_; }

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContact(Thing& other) override;

  private:
    void pin();

    std::size_t inView_ = 0;
    std::size_t stayView_ = 0;
    std::size_t outView_ = 0;
    bool inCompleted_ = false;
    double stayDuration_ = STAY_DURATION;
    double stayTimer_ = -1;
    bool dead_ = false;
    std::vector<eng::Ref<Thing>> vecWetSwimmers_;
};

}  // namespace game
