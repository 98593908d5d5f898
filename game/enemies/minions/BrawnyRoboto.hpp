#pragma once

#include <memory>

#include "engine/anim/Phases.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/minions/BrawnyRobotoArm.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/weapons/OffsetAssistant.hpp"

namespace game {

class ILaserBeam;
class PieceSlot;
class VFXLaserCharging;

/// The heavy minion: it falls from above onto its landing point (screen coordinates), lands with a shake,
/// its dust and a lasting mark, wakes, then is closed, charges its big chest laser with its arms opening and
/// fires it, over and over. Its two arms carry three guns each. It dies in a 1.5-s show of explosions, and
/// only then pays its points and its parts'.
class BrawnyRoboto final : public Piece {
  public:
    enum class Phase { Firing, Waking, Charging, Falling, Closed };
    static constexpr double DEAD_EXPLOSION_DELAY = 1.5;
    static constexpr double LIFE = 15;
    static constexpr std::int32_t POINTS = 1000;
    static constexpr int GROUP = 6;
    static constexpr double WAKING_FIRST_FRAME = 1.5;
    static constexpr double SHAKE_FORCE = 10;
    static constexpr double SHAKE_TIME = 1.5;
    static constexpr double MARK_ALPHA = 0.7;
    static constexpr double LANDED_SHADOW_HEIGHT = 2;
    static constexpr double SHADOW_SCALE = 1.1;
    static constexpr double FALLING_SHADOW_HEIGHT = 1000;
    static constexpr double HIT_DISTORT_FORCE = 0.25;
    static constexpr const char* CLIP_WAKING = "img_roboto_brawny_waking";
    static constexpr const char* FALL_SOUND = "sfx_brawny_roboto_fall";
    static constexpr const char* BEAM_SOUND = "sfx_power_laser_big_firing";

    /// Its fall and its times, by name.
    struct Settings {
        /// The screen points it falls from and lands on.
        double initialX = 80;
        double initialY = -100;
        double finalX = 80;
        double finalY = 40;
        double durationClosed = 3;
        double durationCharge = 2;
        double durationFire = 5;
        double fallingSpeed = 400;
    };

    explicit BrawnyRoboto(Key key);
    BrawnyRoboto(Key key, const Settings& settings);

    void update(double dt) override;
    /// Once: the show starts, the body leaves the physics space and the beam goes; the Piece death (with the
    /// arms and guns) comes when the show ends.
    void die(bool reward) override;
    /// The Piece removal; a beam and glow left by a robot that never died go with it.
    void destroy() override;

    Phase currentState() const { return phases_.current(); }
    double timeInState() const { return phases_.timeInPhase(); }
    bool woke() const { return woke_; }
    bool dying() const { return dying_; }
    double deadCount() const { return deadCount_; }
    BrawnyRobotoArm* leftArm() const { return leftArm_.get(); }
    BrawnyRobotoArm* rightArm() const { return rightArm_.get(); }
    ILaserBeam& laserBeam() const { return *beam_; }

    const Settings& settings() const { return settings_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    void enterPhases();
    void step(Phase phase, double dt);
    void land();
    void placeBeam();

    Settings settings_;
    std::shared_ptr<PieceSlot> slotLeftArm_;
    std::shared_ptr<PieceSlot> slotRightArm_;
    eng::Ref<BrawnyRobotoArm> leftArm_;
    eng::Ref<BrawnyRobotoArm> rightArm_;
    OffsetAssistant laserOffsetAssistant_;
    std::size_t viewFiring_ = 0;
    std::size_t viewWaking_ = 0;
    std::size_t viewCharging_ = 0;
    std::size_t viewFalling_ = 0;
    std::size_t viewClosed_ = 0;
    std::shared_ptr<VFXLaserCharging> vfxCharging_;
    double deadCount_ = 0;
    bool deadReward_ = false;
    bool dying_ = false;
    eng::Phases<Phase> phases_{Phase::Falling};
    bool woke_ = false;
    std::shared_ptr<ILaserBeam> beam_;
};

}  // namespace game
