#pragma once

#include "engine/anim/Phases.hpp"
#include "game/enemies/minions/LaserHeadPiece.hpp"

namespace game {

/// The laser robot that stands where it is put (often on a carrier): once it has been in view it rests,
/// charges and fires, over and over. With the immediate beam the beam never goes off while the head still
/// runs its clips; a fire duration of 0 or less never ends the firing.
class LaseRobotoStopped final : public LaserHeadPiece {
  public:
    enum class Phase { Firing, After, Charging };
    static constexpr double BEAM_OFFSET = 11;

    /// Its parts and its times, by name.
    struct Settings {
        bool hasWheel = true;
        bool immediateLaser = true;
        bool blinksWhenLaserIsFired = true;
        double durationAfter = 1;
        double durationCharge = 0.5;
        /// 0 or less: the firing never ends.
        double durationFire = 1;
    };

    explicit LaseRobotoStopped(Key key);
    LaseRobotoStopped(Key key, const Settings& settings);

    void update(double dt) override;
    /// Ends a charge: firing, the beam on, the glow stopped (at the robot's next phase change point).
    void stopCharging();
    /// Ends a firing: head size 1, resting, the beam off.
    void stopFiring();
    /// A charge or a firing ends into rest: the robot rests with its beam off and its glow stopped.
    void stop();

    Phase currentState() const { return phases_.current(); }
    double timeInState() const { return phases_.timeInPhase(); }
    const Settings& settings() const { return settings_; }

  protected:
    void afterConstruct() override;

  private:
    void step(Phase phase);

    Settings settings_;
    eng::Phases<Phase> phases_{Phase::After};
};

}  // namespace game
