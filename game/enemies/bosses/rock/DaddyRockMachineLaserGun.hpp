#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Phases.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

class PowerLaserBeam;

/// The laser gun the villain mounts on the rock machine after its first repair: one to three beams spread
/// evenly around it, charging as it is mounted and firing for good 1.5 s later, turning steadily. One hit
/// destroys it, and its beams go with it.
class DaddyRockMachineLaserGun final : public Piece {
  public:
    enum class Phase { Charging, Firing };

    static constexpr double CHARGING_DELAY = 1.5;
    /// Degrees per second, towards smaller angles.
    static constexpr double ROTATING_SPEED = 70;
    static constexpr double CLIP_FPS = 12;

    DaddyRockMachineLaserGun(Key key, int nOfLaserBeams = 1);

    void update(double dt) override;
    /// The beams take the gun's group.
    void setGroup(int group) override;
    /// The piece's removal, then the beams'.
    void destroy() override;

    Phase phase() const { return phases_.current(); }
    bool isFiring() const { return phases_.is(Phase::Firing); }
    /// The beams still in the game.
    std::vector<PowerLaserBeam*> laserBeams() const;

    bool rotatingLeft = true;
    double rotatingSpeed = ROTATING_SPEED;
    double chargingDelay = CHARGING_DELAY;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    int nOfLaserBeams_;
    std::vector<eng::Ref<PowerLaserBeam>> laserBeams_;
    eng::Phases<Phase> phases_{Phase::Charging};
};

}  // namespace game
