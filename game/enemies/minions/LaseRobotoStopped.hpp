#pragma once

#include "game/enemies/minions/LaserHeadPiece.hpp"

namespace game {

/// The laser robot that stands where it is put (often on a carrier): once it has been in view it rests,
/// charges and fires, over and over. With the immediate beam the beam never goes off while the head still
/// runs its clips; a fire duration of 0 or less never ends the firing.
class LaseRobotoStopped final : public LaserHeadPiece {
  public:
    static constexpr int STATE_FIRING = 0;
    static constexpr int STATE_AFTER = 1;
    static constexpr int STATE_CHARGING = 2;
    static constexpr double BEAM_OFFSET = 11;

    explicit LaseRobotoStopped(Key key, bool hasWheel = true, bool immediateLaser = true,
                               bool blinksWhenLaserIsFired = true);

    void update(double dt) override;
    /// Ends a charge: firing, the beam on, the glow stopped.
    void stopCharging();
    /// Ends a firing: head size 1, resting, the beam off.
    void stopFiring();
    /// A charge ends into firing and a firing into rest, so the robot rests with its beam off.
    void stop();

    int currentState() const { return currentState_; }
    double timeInState() const { return timeInState_; }

    double durationAfter = 1;
    double durationCharge = 0.5;
    double durationFire = 1;

  protected:
    void afterConstruct() override;

  private:
    bool hasWheel_;
    bool immediateLaser_;
    bool blinks_;
    int currentState_ = STATE_AFTER;
    double timeInState_ = 0;
};

}  // namespace game
