#pragma once

#include <memory>

#include "engine/anim/Clock.hpp"

namespace game {

class Session;

/// Owns the game clock and drives both clocks once per rendered frame: the HUD clock by the real frame time,
/// the game clock by the frame time times the slow-down factor, and by nothing while the game is paused.
class CustomRenderer final {
  public:
    CustomRenderer() = default;

    /// The running session's renderer; outside a session a std::logic_error.
    static CustomRenderer& instance();
    /// The same, or null outside a session.
    static CustomRenderer* find();
    static void startIn(Session& session);

    /// The per-frame step: the HUD clock, then the game clock.
    void advanceTime(double passedTime);

    /// The default clock of everything the game animates.
    eng::Clock& gameClock() { return *gameClock_; }
    /// The game clock as shared, for owners that tie tweens to it.
    const std::shared_ptr<eng::Clock>& gameClockShared() const { return gameClock_; }

    bool customPaused() const { return customPaused_; }
    void setCustomPaused(bool paused) { customPaused_ = paused; }
    double slowDown() const { return slowDown_; }
    void setSlowDown(double factor) { slowDown_ = factor; }

    /// The HUD's clock, null before the first HUD (and outside a session). Each new HUD purges the old one
    /// and puts its own here.
    static eng::Clock* hudClock();
    static void setHudClock(std::shared_ptr<eng::Clock> clock);

  private:
    std::shared_ptr<eng::Clock> gameClock_ = std::make_shared<eng::Clock>();
    std::shared_ptr<eng::Clock> hudClock_;
    bool customPaused_ = false;
    double slowDown_ = 1;
};

}  // namespace game
