#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Phases.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/CollisionBox.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class Clock;
}

namespace game {

class VFX;
class VFXBossDeath;

/// The Volcano boss: a giant robotic hand hovering over the arena. Its own body never takes part in the
/// physics: only its fingertip box (while it holds or taps the ground) and its fist box (for a second after a
/// punch lands) can be hurt or hurt the avatar. An activity loop on the game clock picks its actions: a hold
/// that drags the fingertip around firing plasma, a tap that releases a volley of plasma and thunder rats,
/// or, each time its life falls below the next fifth, a punch whose shock ring shakes the earth. The steps of
/// one action run on the hand's own clock, which each new action empties.
class DaddyHand final : public Piece {
  public:
    /// Its life as a boss: entering until the activity loop first runs, then fighting, then the death show.
    enum class Phase { Entering, Fighting, Dying };
    /// What one pass of the activity loop starts.
    enum class Choice { Nothing, Punch, Hold, Tap };

    static constexpr double LIFE = 200;
    static constexpr int GROUP = 11;
    static constexpr const char* BODY = "pe_daddy_hand_finger";
    static constexpr const char* FINGER_BODY = "pe_daddy_hand_finger";
    static constexpr const char* PUNCH_BODY = "pe_daddy_hand_punch";
    static constexpr const char* TITLE = "ZAV BRINGS TODAY";
    static constexpr const char* SUBTITLE = "The Hand";

    static constexpr double TIME_TO_GET_PUNCH_IN_PLACE = 1;
    static constexpr double TIME_TO_GET_FINGER_IN_PLACE = 0.8;
    static constexpr double TAP_GROUND_DURATION = 0.1;
    static constexpr double PUNCH_GROUND_DURATION = 1;
    static constexpr double PUNCH_GET_TO_GROUND_DURATION = 0.1;

    /// Heights: touching the ground, ready above it, entering.
    static constexpr double HEIGHT_GROUND = 0;
    static constexpr double HEIGHT_READY = 1;
    static constexpr double HEIGHT_ENTERING = 2;
    /// Per unit of height: the shadow's distance, and the fall of alpha and rise of scale (1 / 5).
    static constexpr double SHADOW_PER_HEIGHT = 30;
    static constexpr double HEIGHT_DIVISOR = 5;

    /// The screen points it enters to and rises to.
    static constexpr double ENTRY_X = 80;
    static constexpr double ENTRY_Y = 120;
    static constexpr double READY_X = 80;
    static constexpr double READY_Y = 40;
    static constexpr double ENTRY_TIME = 1;
    /// The schedule of a punch cycle (and of the entrance), from its start: the punch, the rise, the gesture.
    static constexpr double CYCLE_PUNCH_AT = 1;
    static constexpr double CYCLE_READY_AT = 3;
    static constexpr double CYCLE_SHOW_AT = 3.8;
    /// The loop's choice and timings.
    static constexpr double FIRST_PUNCH_RATIO = 0.8;
    static constexpr double PUNCH_RATIO_STEP = 0.2;
    static constexpr double HOLD_CHANCE = 0.55;
    static constexpr double HOLD_MIN = 5;
    static constexpr double HOLD_SPREAD = 5;
    static constexpr double ACTION_AT = 0.8;
    static constexpr double TAP_LOOP_AT = 1.1;
    /// Tap patterns and the rat's volley.
    static constexpr int HOLD_PATTERNS = 4;
    static constexpr int TAP_PATTERNS = 5;
    static constexpr int TAP_STEP_SPREAD = 3;
    /// The dust trail's layer, and the speed scale of its volume.
    static constexpr unsigned TRAIL_GROUP = 6;
    static constexpr double TRAIL_VOLUME_SPEED = 4;

    static constexpr std::size_t VIEW_PUNCH_READY = 0;
    static constexpr std::size_t VIEW_TRANSITION_FINGER_TO_PUNCH = 1;
    static constexpr std::size_t VIEW_FINGER_READY = 2;
    static constexpr std::size_t VIEW_FINGER_SHOW_BOSS = 3;
    static constexpr std::size_t VIEW_TRANSITION_PUNCH_TO_FINGER = 4;
    static constexpr std::size_t VIEW_FINGER_ON_GROUND = 5;
    static constexpr double CLIP_FPS = 12;

    static constexpr const char* WARNING_PUNCH = "WARNING: punch not ready";
    static constexpr const char* WARNING_FINGER = "WARNING: finger not ready";
    static constexpr const char* WARNING_GROUND = "WARNING: finger not on ground";

    /// A small plasma shot of a hold: world point and direction (degrees, 0 down the screen).
    struct Shot {
        double x = 0;
        double y = 0;
        double direction = 0;
        bool operator==(const Shot&) const = default;
    };
    /// A shot of a tap: a medium plasma shot in a direction, or a thunder rat to a screen point.
    struct TapShot {
        enum class Kind { Medium, Rat } kind = Kind::Medium;
        double direction = 0;
        double screenX = 0;
        double screenY = 0;
        bool operator==(const TapShot&) const = default;
    };

    /// The pass's choice: nothing while dying, a punch below the threshold, else a hold when r is below 0.55,
    /// else a tap.
    static Choice choose(bool dying, double lifeRatio, double lifeToNextPunch, double r);
    /// A hold's length for a second draw r.
    static double holdLength(double r) { return HOLD_MIN + HOLD_SPREAD * r; }
    /// Seconds between the volleys of a hold pattern (0 to 3).
    static double holdInterval(int pattern);
    /// The volley of a hold pattern fired from (x, y) at t seconds into the hold.
    static std::vector<Shot> holdVolley(int pattern, double t, double x, double y);
    /// Where a hold pattern puts the hand at t seconds around its ground start point; none for a still one.
    static std::optional<Vector2D> holdMotion(int pattern, double t, double x0, double y0);
    /// The volley of a tap pattern (0 to 4), in creation order.
    static std::vector<TapShot> tapVolley(int pattern);

    explicit DaddyHand(Key key);

    void update(double dt) override;
    /// Starts the death show once, whatever the reward; the hand goes at its end.
    void die(bool reward) override;
    void destroy() override;

    // ---- the activity loop and its action steps -----------------------------------------------------------
    void activityLoop();
    void lockToAction() { lockedToAction_ = true; }
    /// Also ends a hold, stops the dust trail and takes both boxes out of the physics space.
    void unlockFromAction();
    bool locketToAction() const { return lockedToAction_; }
    void getPunchReady();
    void punchGroundOnce();
    void punchGenerator();
    void getFingerReady();
    void fingerHoldStart();
    void fingerHoldEnd();
    void fingerTap();
    void fingerShowBoss();

    /// Height over the ground: the shadow's distance, the view's alpha and its scale follow.
    double distFromGround() const { return distFromGround_; }
    void setDistFromGround(double h);

    // ---- what tests and the pilot read --------------------------------------------------------------------
    Phase phase() const { return phases_.current(); }
    bool isDying() const { return dying_; }
    bool isHolding() const { return isHolding_; }
    int holdingsCount() const { return holdingsCount_; }
    int tapsCount() const { return tapsCount_; }
    double timeToFire() const { return timeToFire_; }
    double lifeToNextPunch() const { return lifeToNextPunch_; }
    bool hasShownBossShow() const { return hasShownBossShow_; }
    double fingerGroundStartX() const { return fingerGroundStartX_; }
    double fingerGroundStartY() const { return fingerGroundStartY_; }
    CollisionBox* collBoxFinger() const { return collBoxFinger_.get(); }
    CollisionBox* collBoxPunch() const { return collBoxPunch_.get(); }
    const std::shared_ptr<VFX>& dustTrail() const { return vfxOverMoving_; }
    VFXBossDeath* deathShow() const;
    /// The hand's own clock.
    eng::Clock& actionClock() const { return *actionClock_; }
    /// The clock itself, for one who must see it go.
    std::weak_ptr<eng::Clock> actionClockHandle() const { return actionClock_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    /// Shows the view and applies the height to it.
    void showView(std::size_t id, std::function<void()> onComplete = {});
    void becomePunchReady();
    void becomeFingerReady();
    /// Tweens to the ready point at height 1 over the seconds on the own clock.
    void riseToReady(double seconds);
    /// A punch cycle's steps on the game clock, from now.
    void schedulePunchCycle(bool withGetReady);
    /// A step on the game clock, dropped once the hand is gone.
    void later(double seconds, void (DaddyHand::*step)());
    void holdStep(double dt);
    void holdGeneratorUpdate(double dt);
    void tapGenerator();
    void startDeathShow();

    std::shared_ptr<PieceSlot> slotFinger_;
    std::shared_ptr<PieceSlot> slotPunch_;
    eng::Ref<CollisionBox> collBoxFinger_;
    eng::Ref<CollisionBox> collBoxPunch_;
    std::shared_ptr<eng::Clock> actionClock_;
    std::shared_ptr<VFX> vfxOverMoving_;
    eng::Ref<eng::GameObject> deadVFX_;

    eng::Phases<Phase> phases_{Phase::Entering};
    double distFromGround_ = 0;
    bool lockedToAction_ = false;
    bool isHolding_ = false;
    int holdingsCount_ = 0;
    int tapsCount_ = 0;
    double timeSinceHolding_ = 0;
    double timeToFire_ = 0;
    double fingerGroundStartX_ = 0;
    double fingerGroundStartY_ = 0;
    double lifeToNextPunch_ = FIRST_PUNCH_RATIO;
    bool hasShownBossShow_ = false;
    bool dying_ = false;
    double xBefore_ = 0;
    double yBefore_ = 0;
    double speed_ = 0;
};

}  // namespace game
