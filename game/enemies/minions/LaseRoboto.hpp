#pragma once

#include "engine/anim/Phases.hpp"
#include "game/enemies/minions/LaserHeadPiece.hpp"

namespace game {

/// The walking laser robot: once it has been in view it rolls down to a set world height, then turns to its
/// start angle, charges, sweeps its firing beam to its stop angle and rests, over and over.
class LaseRoboto final : public LaserHeadPiece {
  public:
    enum class Phase { Firing, Positioning, After, Walking, Charging };
    static constexpr double BEAM_OFFSET = 16;
    /// Degrees per second of both turns, unless the record says otherwise.
    static constexpr double ROTATION_SPEED = 10;

    /// Its walk, angles, turns and times, by name.
    struct Settings {
        double startAngle = 0;
        double stopAngle = 30;
        double laserRotationSpeed = ROTATION_SPEED;
        double rearmingRotationSpeed = ROTATION_SPEED;
        double walkingSpeed = 70;
        double durationAfter = 1;
        double durationCharge = 2;
        /// World y where it stops walking.
        double yToStopAndFire = 50;
    };

    explicit LaseRoboto(Key key);
    LaseRoboto(Key key, const Settings& settings);

    void update(double dt) override;

    /// Setting it sets both turning speeds; reading gives the re-arming one.
    double rotationSpeed() const { return settings_.rearmingRotationSpeed; }
    void setRotationSpeed(double degreesPerSecond);
    Phase currentState() const { return phases_.current(); }
    double timeInState() const { return phases_.timeInPhase(); }
    const Settings& settings() const { return settings_; }

  protected:
    void initViews() override;
    void afterConstruct() override;

  private:
    void step(Phase phase, double dt);
    /// Moves the internal rotation a step towards target; false once it is there (set exactly).
    bool turnTowards(double target, double step);

    Settings settings_;
    std::size_t viewMoving_ = 0;
    eng::Phases<Phase> phases_{Phase::Walking};
};

}  // namespace game
