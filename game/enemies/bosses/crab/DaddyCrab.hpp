#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Phases.hpp"
#include "engine/core/Ref.hpp"
#include "game/ISwimmable.hpp"
#include "game/enemies/bosses/crab/CrabClaw.hpp"
#include "game/enemies/bosses/crab/CrabCockpit.hpp"
#include "game/enemies/bosses/crab/IVolleyballReceiver.hpp"
#include "game/enemies/bosses/crab/VolleyBall.hpp"
#include "game/enemies/bosses/crab/VolleyReceiverBody.hpp"
#include "game/enemies/minions/RobotoConveyerTsunamiStone.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

class SpiritAttack;
class VFXBossDeath;

/// The beach boss, "Crabberstein": a crab machine that scuttles across the top of the screen with the
/// villain in a cockpit on its back. It comes down from above, guards between two sides with short pauses,
/// throws its claw as a boomerang and runs across and off the screen while the claw is away, on later passes
/// charging a spirit attack. It keeps a tsunami-stone carrier crossing the screen; when the tsunami washes
/// over it, it dives, the cockpit floats off and the villain plays volleyball with the player until the water
/// dries. Five returns in one rally cost it 100 life and stun it. At no life its death show runs once and
/// only then does it go, with the claw, the cockpit and the villain.
class DaddyCrab final : public Piece, public ISwimmable, public IVolleyballReceiver {
  public:
    enum class Mode { Protect, Moving, Underground, Presentation, Hurt, Dead, FollowingBall };

    static constexpr double WIDTH = 90;
    static constexpr double HEIGHT = 30;
    static constexpr double LIFE = 330;
    static constexpr double CLIP_FPS = 12;
    static constexpr double SHADOW_HEIGHT = 3;
    /// The entrance stops this share of the stage height below the top, coming down at this speed.
    static constexpr double WHERE_TO_STOP = 0.3;
    static constexpr double ENTRANCE_SPEED = 50;
    static constexpr double PROTECT_DELAY = 1;
    static constexpr double ENTRY_TALK_DELAY = 0.75;
    static constexpr double ENTRY_TALK_HOLD = 4;
    static constexpr double STOP_SECONDS = 0.6;
    static constexpr double LEFT_SIDE = 0.25;
    static constexpr double RIGHT_SIDE = 0.75;
    static constexpr double TIME_TO_APPEAR_TSUNAMI_STONE_WHILE_PROTECING = 5;
    static constexpr double VELOCITY_PROTECT = 240;
    static constexpr double VELOCITY_ATTACK = 300;
    static constexpr double VELOCITY_FOLLOWING = 40;
    static constexpr double FIRST_ATTACK_COUNT = 4;
    static constexpr double COUNT_TO_TELL_STORY = 12;
    /// Side pauses pulse the scale by this much, this many radians a second of the pause.
    static constexpr double PULSE = 0.05;
    static constexpr double PULSE_SPEED = 16 * 3.14159265358979323846;
    /// An attack run leaves the screen this far past its edges.
    static constexpr double OFF_SIDE = 90;
    static constexpr double PASS_TOP = 0.2;
    static constexpr double PASS_RANGE = 0.25;
    static constexpr double PASS_SPIRIT_CHANCE = 0.5;
    /// The band of the width in which an attack run may dive.
    static constexpr double DIVE_FROM = 0.2;
    static constexpr double DIVE_TO = 0.8;
    static constexpr double SPIRIT_CANCEL_DAMAGE = 2;
    static constexpr double SPIRIT_DELAY = 2;
    static constexpr double SPIRIT_JITTER = 0.25;
    static constexpr double HURT_JITTER = 0.33;
    static constexpr double JITTER_TIME = 0.1;
    static constexpr double HURT_TIME = 2;
    static constexpr double FOLLOW_TURN_TIME = 0.5;
    /// The villain's speech: the puppet's rate (typed at four times it), and the holds.
    static constexpr double SEC_PER_LETTER = 0.006;
    static constexpr double TALK_HOLD = 1;
    /// The volleyball duel: receptions per rally, the serve's place and the flights' lengths.
    static constexpr int RECEIVES_PER_RALLY = 6;
    static constexpr double SERVE_ABOVE = 30;
    static constexpr double BASE_FLIGHT = 0.5;
    static constexpr double FIRST_SERVE_EXTRA = 2.5;
    static constexpr double LANDING = 0.85;
    static constexpr double RALLY_DAMAGE = 100;
    /// The death show's box around the crab.
    static constexpr double DEATH_BOX_WIDTH = 50;
    static constexpr double DEATH_BOX_HEIGHT = 30;
    static constexpr const char* TITLE = "ZAV BRINGS TODAY";
    static constexpr const char* SUBTITLE = "Crabberstein";

    static const std::vector<std::string> entryTalks;
    static const std::vector<std::string> damageTalks;
    static const std::vector<std::string> storyTalk;

    explicit DaddyCrab(Key key);

    void update(double dt) override;
    /// A charging spirit attack takes the same damage first (no tap charge), then the crab's own hit.
    bool hit(double value, double chargeValue = 1) override;
    /// Starts the death show, once; the crab goes at its end.
    void die(bool reward) override;
    void destroy() override;
    /// Also absent while under water and while dying.
    bool isInGame() const override;
    /// The boomerang is gone: outside a dive the claw comes back and a charging spirit attack goes silently.
    void getClaw();
    void onWet() override;
    void onDry() override;
    /// The serve, when the floating cockpit has drifted to the middle.
    void throwAVolleyBall();
    bool receive(VolleyBall& ball) override;
    /// The attack run's spirit attack: mounted on the crab, which shows its shooting look until it goes.
    void startSpiritAttack();

    // ---- what tests and the pilot's checks read -----------------------------------------------------------
    /// The mode now, or the one asked for and not applied yet.
    Mode mode() const;
    /// Asks for a mode; the same mode again does nothing, and nothing changes once the crab is dying.
    void setMode(Mode mode);
    double timeInMode() const { return modes_.timeInPhase(); }
    Mode modeBefore() const { return modeBefore_; }
    bool isDead() const { return dead_; }
    /// Under water: from the dive to the drying.
    bool submerged() const { return submerged_; }
    bool goingRight() const { return goingRight_; }
    double stoppedCount() const { return stoppedCount_; }
    double attackCount() const { return attackCount_; }
    double chanceToSpiritAttack() const { return chanceToSpiritAttack_; }
    bool triedSpirit() const { return triedSpirit_; }
    bool readyToGoDeep() const { return readyToGoDeep_; }
    double countToTellStory() const { return countToTellStory_; }
    double conveyerWaterToAppear() const { return conveyerWaterToAppear_; }
    double timeCount() const { return timeCount_; }
    int numberOfReceives() const { return numberOfReceives_; }
    bool firstReceive() const { return firstReceive_; }
    bool playerEverReceived() const { return playerEverReceived_; }
    bool showsHidingOrSurfacing() const;
    CrabClaw* claw() const { return claw_.get(); }
    CrabCockpit* cockpit() const { return cockpit_.get(); }
    DaddyHimself* daddy() const { return daddy_.get(); }
    bool cockpitMounted() const;
    SpiritAttack* spiritAttack() const;
    RobotoConveyerTsunamiStone* conveyerWater() const { return conveyerWater_.get(); }
    VolleyBall* volleyBall() const { return volleyBall_.get(); }
    VolleyReceiverBody* volleyProxy() const { return volleyProxy_.get(); }
    VFXBossDeath* deathShow() const { return vfxDead_.get(); }

    // ---- for tests: the timers and the walk as they stand ------------------------------------------------
    void setAttackCount(double v) { attackCount_ = v; }
    void setCountToTellStory(double v) { countToTellStory_ = v; }
    void setGoingRight(bool v) { goingRight_ = v; }

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;
    void onFirstAppearanceToScreen() override;

  private:
    enum View : std::size_t { VIEW_IDLE, VIEW_SHOOTING, VIEW_HIDING, VIEW_SURFACING };

    void step(Mode mode, double dt);
    void present(double dt);
    void protect(double dt);
    void attackRun(double dt);
    void followBall(double dt);
    void hurt(double dt);
    void shoot();
    void chooseRandomTrajectory();
    void spiritGone();
    void goDeep();
    void surfaced();
    std::shared_ptr<DaddyCrab> self();
    void startDeathShow();
    void dieForReal();
    void killSpirit(bool reward);
    void jitter(double force);
    bool ballInPlay() const;

    std::shared_ptr<PieceSlot> slotClaw_;
    std::shared_ptr<PieceSlot> slotCockpit_;
    std::shared_ptr<PieceSlot> slotSpirit_;
    eng::Ref<CrabClaw> claw_;
    eng::Ref<CrabCockpit> cockpit_;
    eng::Ref<DaddyHimself> daddy_;
    eng::Ref<RobotoConveyerTsunamiStone> conveyerWater_;
    eng::Ref<VolleyBall> volleyBall_;
    eng::Ref<VolleyReceiverBody> volleyProxy_;
    std::shared_ptr<VFXBossDeath> vfxDead_;

    eng::Phases<Mode> modes_{Mode::Presentation};
    Mode modeBefore_ = Mode::Protect;
    double velocityProtect_ = VELOCITY_PROTECT;
    double velocityAttack_ = VELOCITY_ATTACK;
    double attackCount_ = FIRST_ATTACK_COUNT;
    double chanceToSpiritAttack_ = 0;
    bool triedSpirit_ = false;
    bool goingRight_ = true;
    double stoppedCount_ = 0;
    bool readyToGoDeep_ = false;
    bool submerged_ = false;
    double conveyerWaterToAppear_ = TIME_TO_APPEAR_TSUNAMI_STONE_WHILE_PROTECING;
    double countToTellStory_ = COUNT_TO_TELL_STORY;
    bool storyTold_ = false;
    double timeCount_ = 0;
    bool showStarted_ = false;
    int numberOfReceives_ = 0;
    bool firstReceive_ = true;
    bool playerEverReceived_ = false;
    bool dead_ = false;
    bool showOver_ = false;
    bool diedForReal_ = false;
};

}  // namespace game
