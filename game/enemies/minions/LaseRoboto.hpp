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

    explicit LaseRoboto(Key key);

    void update(double dt) override;

    /// Setting it sets both turning speeds; reading gives the re-arming one.
    double rotationSpeed() const { return rearmingRotationSpeed; }
    void setRotationSpeed(double degreesPerSecond);
    Phase currentState() const { return phases_.current(); }
    double timeInState() const { return phases_.timeInPhase(); }

    // ---- settings the scripts change ----------------------------------------------------------------------
    double startAngle = 0;
    double stopAngle = 30;
    double laserRotationSpeed = 10;
    double rearmingRotationSpeed = 10;
    double walkingSpeed = 70;
    double durationAfter = 1;
    double durationCharge = 2;
    /// World y where it stops walking.
    double yToStopAndFire = 50;

  protected:
    void initViews() override;
    void afterConstruct() override;

  private:
    void step(Phase phase, double dt);
    /// Moves the internal rotation a step towards target; false once it is there (set exactly).
    bool turnTowards(double target, double step);

    std::size_t viewMoving_ = 0;
    eng::Phases<Phase> phases_{Phase::Walking};
};

}  // namespace game
