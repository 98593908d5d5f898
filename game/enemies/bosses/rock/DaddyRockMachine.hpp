#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Phases.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachineShield.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachineWheel.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace eng {
class DelayedCall;
}

namespace game {

class DaddyRockMachineLaserGun;
class PieceSlot;

/// The Ruins boss: a three-wheeled war cart with the villain aboard, driving down the world with the camera
/// held on it. While a wheel works it drives shielded and untouchable, fires a fan of seven plasma shots
/// every 3 s of driving and, from its first repair on, carries a turning laser gun. With all three wheels
/// broken it stands exposed while pizza robots come in from the sides, until the villain repairs it just over
/// 6 s later. At no life it plays its own death show and only then goes, which ends its burst.
class DaddyRockMachine final : public Piece {
  public:
    enum class Phase { Driving, Broken, Dying };
    /// The death show, in order: shaking, pillars of light, a pause, the rising chain of explosions.
    enum class DeathPhase { Shock, Lights, Pause, Explosions, Over };

    static constexpr double LIFE = 90;
    static constexpr int GROUP = 6;
    static constexpr double CLIP_FPS = 12;
    static constexpr double SHADOW_HEIGHT = 2;
    static constexpr double HIT_DISTORT_FORCE = 0.25;
    static constexpr double SHOOT_X = -6;
    static constexpr double SHOOT_Y = 15;
    static constexpr std::array<double, 7> SHOT_DIRECTIONS = {0, 15, 30, 45, -15, -30, -45};
    static constexpr double TITLE_DELAY = 1;
    static constexpr double ENTRY_TALK_DELAY = 1;
    /// The camera is caught, and then held, this share of the stage height above the cart.
    static constexpr double CAMERA_HOLD_RATIO = 0.2;
    static constexpr double DRIVING_SPEED_PER_WHEEL = 30;
    static constexpr double LEFT_LIMIT = 55;
    static constexpr double RIGHT_LIMIT = 105;
    static constexpr double TILT = 1;
    static constexpr double BROKEN_DELAY = 6;
    static constexpr double SHOOT_DELAY = 3;
    static constexpr double BEFORE_SHOT_WARNING = 0.5;
    static constexpr double REPLACE_WEAPON_DELAY = 4;
    static constexpr double FIRST_DUDE_DELAY = 2;
    static constexpr double DUDE_DELAY = 0.6;
    static constexpr double DUDE_DELAY_RANDOM = 2;
    static constexpr double DUDE_BELOW_VIEW = 15;
    static constexpr double STORY_DELAY = 2.5;
    /// The pizza waves stand this far below the cart; the runners start these distances above it.
    static constexpr double PIZZA_BELOW = 50;
    static constexpr double PIZZA_WALK = 80;
    static constexpr double RUNNER_ABOVE_NEAR = 60;
    static constexpr double RUNNER_ABOVE_FAR = 80;
    static constexpr double RUNNER_INSET = 80;
    // The death show.
    static constexpr double SHOCK_DELAY = 1;
    static constexpr double LIGHT_DELAY = 3;
    static constexpr double DEATH_ANIMATION_LIGHT_BEAM_INTERVAL = 0.3;
    static constexpr double BETWEEN_DEATH_PHASES_DELAY = 1;
    static constexpr double EXPLOSION_DELAY = 4;
    static constexpr double EXPLOSION_GAP_FACTOR = 0.9;
    static constexpr int EXPLOSION_GROUP = 11;
    static constexpr double LIGHT_TURN = 20;
    static constexpr double LIGHT_TURN_RANDOM = 45;
    static constexpr double LIGHT_DISTANCE = 10;
    static constexpr double DEATH_DISTORT_FORCE = 0.5;
    static constexpr double DEATH_DISTORT_TIME = 80;
    static constexpr double DEATH_FLASH_TIME = 0.8;
    static constexpr double MUSIC_FADE = 2;
    static constexpr const char* OUCH = "OUCH!!";
    static constexpr double OUCH_SEC_PER_LETTER = 0.01;
    static constexpr double OUCH_DELAY = 2;
    static constexpr const char* TITLE = "ZAV BRINGS TODAY";
    static constexpr const char* SUBTITLE = "The Rock Machine";
    static constexpr const char* SHOT_WARNING_SOUND = "sfx_daddy_rock_machine_shotgun_before";
    static constexpr const char* SHOT_SOUND = "sfx_daddy_rock_machine_shotgun";

    static const std::vector<std::string> entryTalks;
    static const std::vector<std::string> justBrokeTalks;
    static const std::vector<std::string> justFixedTalks;
    static const std::vector<std::string> storyTalk;

    explicit DaddyRockMachine(Key key, std::string name = "piece");

    void update(double dt) override;
    /// Reached only while broken: life falls, flash, squash, the tap weapon charged; true at no life.
    bool hit(double value, double chargeValue = 1) override;
    /// Starts the death show once; the piece's own death comes at its end.
    void die(bool reward) override;
    void destroy() override;

    // ---- what tests and the pilot's checks read -----------------------------------------------------------
    Phase phase() const;
    DeathPhase deathPhase() const { return deathPhases_.current(); }
    double timeInPhase() const { return phases_.timeInPhase(); }
    bool isDead() const { return dead_; }
    bool isHoldingCamera() const { return isHoldingCamera_; }
    int wheelCount() const { return wheelCount_; }
    int brokenCount() const { return brokenCount_; }
    /// Time spent broken in the breakdown under way, else 0.
    double timeSinceBroken() const { return phases_.is(Phase::Broken) ? phases_.timeInPhase() : 0; }
    double timeSinceLastShot() const { return timeSinceLastShot_; }
    double timeSinceWeaponWasBroken() const { return timeSinceWeaponWasBroken_; }
    bool goingLeft() const { return goingLeft_; }
    /// The explosions of the death show so far.
    int deathExplosions() const { return deathExplosions_; }
    /// Beams the next gun would carry at the cart's life now.
    int beamsForLife() const;
    /// The parts, or null once gone.
    DaddyHimself* daddy() const { return daddy_.get(); }
    DaddyRockMachineShield* shield() const { return shield_.get(); }
    std::array<DaddyRockMachineWheel*, 3> wheels() const;
    DaddyRockMachineLaserGun* laserGun() const;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    void holdCamera();
    void drive(double dt);
    void step(Phase phase, double dt);
    void breakDown();
    void repair();
    /// The first steps of the death show, at once.
    void startDeathShow();
    void replaceWeapon(double dt);
    void shootGun();
    void sendDude();
    void sendPizzas(bool firstSet);
    void deathStep(DeathPhase phase, double dt);
    void endDeathShow();
    /// The puppet's own idle, as the completion of his animations.
    std::function<void()> daddyIdle() const;

    std::shared_ptr<PieceSlot> slotWeapon_;
    std::shared_ptr<PieceSlot> slotDaddy_;
    std::shared_ptr<PieceSlot> slotShield_;
    std::shared_ptr<PieceSlot> slotLeftWheel_;
    std::shared_ptr<PieceSlot> slotRightWheel_;
    std::shared_ptr<PieceSlot> slotFrontWheel_;
    eng::Ref<DaddyHimself> daddy_;
    eng::Ref<DaddyRockMachineShield> shield_;
    eng::Ref<DaddyRockMachineWheel> leftWheel_;
    eng::Ref<DaddyRockMachineWheel> rightWheel_;
    eng::Ref<DaddyRockMachineWheel> frontWheel_;
    std::shared_ptr<eng::DelayedCall> entryTalk_;

    double titleDelay_ = TITLE_DELAY;
    bool titleShown_ = false;
    bool isHoldingCamera_ = false;
    int brokenCount_ = 0;
    int wheelCount_ = 3;
    bool goingLeft_ = true;
    double timeSinceLastShot_ = 0;
    bool hasPlayedBefore_ = false;
    double timeSinceWeaponWasBroken_ = -1;
    double dudeCount_ = FIRST_DUDE_DELAY;
    double countToSpeakStory_ = STORY_DELAY;
    bool storyTold_ = false;

    bool dead_ = false;
    eng::Phases<Phase> phases_{Phase::Driving};
    eng::Phases<DeathPhase> deathPhases_{DeathPhase::Shock};
    double eachLightDelay_ = 0;
    double eachLightRotationCount_ = 0;
    /// Seconds of explosions left at which the next one comes.
    double deathExplosionCount_ = EXPLOSION_DELAY;
    int deathExplosions_ = 0;
};

}  // namespace game
