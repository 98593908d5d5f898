/*
 * Runs the hand's fight as a chain of timed steps on two clocks. The game clock carries the
 * schedule: activityLoop() picks a punch, hold or tap and queues its steps and the next pass,
 * which after a punch comes from the end of the show-boss gesture. The action clock carries the
 * tweens and short waits inside one step, and each new action purges it. A lock keeps actions from
 * overlapping; it is taken at the start of an action and released by becomePunchReady() or
 * becomeFingerReady(). Death is latched in die() and finished by update() once the death show is
 * over.
 */
#include "game/enemies/bosses/hand/DaddyHand.hpp"

#include <cmath>
#include <numbers>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Image.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/powers/PowerPunch.hpp"
#include "game/powers/PowerThunderRat.hpp"
#include "game/powers/projectiles/ProjectileMediumPlasmaShot.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"
#include "game/vfxs/VFX.hpp"
#include "game/vfxs/VFXBossDeath.hpp"
#include "game/vfxs/VFXFingerMoveGround.hpp"

namespace game {

namespace {

constexpr const char* VIEW_PUNCH_READY_CLIP = "img_daddy_hand_punch_ready";
constexpr const char* VIEW_TRANSITION_CLIP = "img_daddy_hand_transition_finger_punch";
constexpr const char* VIEW_FINGER_READY_CLIP = "img_daddy_hand_finger_ready";
constexpr const char* VIEW_SHOW_BOSS_CLIP = "img_daddy_hand_finger_show_boss";
constexpr const char* VIEW_ON_GROUND_CLIP = "img_daddy_hand_finger_on_ground";

eng::Clock& gameClock() {
    return CustomRenderer::instance().gameClock();
}

}  // namespace

// ---- the patterns
// ------------------------------------------------------------------------------------------

DaddyHand::Choice DaddyHand::choose(bool dying, double lifeRatio, double lifeToNextPunch, double r) {
    if (dying) return Choice::Nothing;
    // Strictly below: at a ratio of exactly 0.8 the first threshold is not yet passed.
    if (lifeRatio < lifeToNextPunch) return Choice::Punch;
    return r < HOLD_CHANCE ? Choice::Hold : Choice::Tap;
}

// Pattern 3 takes the default, the slowest rate, to go with its seven-shot fan.
double DaddyHand::holdInterval(int pattern) {
    switch (pattern) {
        case 0:
            return 0.3;
        case 1:
            return 0.1;
        case 2:
            return 0.05;
        default:
            return 0.5;
    }
}

std::vector<DaddyHand::Shot> DaddyHand::holdVolley(int pattern, double t, double x, double y) {
    std::vector<Shot> out;
    switch (pattern) {
        case 0:
            // Three points 5 px apart, each firing a mirrored pair that opens and closes with
            // sin(t). At t = 0 both shots of a pair point straight down; at t = pi/2 they are at
            // 45 and -45 degrees.
            for (const double dy : {0.0, 5.0, -5.0}) {
                out.push_back({x, y + dy, 45 * std::sin(t)});
                out.push_back({x, y + dy, -45 * std::sin(t)});
            }
            break;
        case 1:
            out.push_back({x, y, 30 * std::sin(4 * t)});
            break;
        case 2:
            out.push_back({x, y, 45 * std::sin(4 * t)});
            break;
        default:
            for (const double d : {-45.0, -30.0, -15.0, 0.0, 15.0, 30.0, 45.0}) out.push_back({x, y, d});
            break;
    }
    return out;
}

// Each path is an offset from the start point and is zero at t = 0, so a hold begins without a
// jump and does not drift.
std::optional<Vector2D> DaddyHand::holdMotion(int pattern, double t, double x0, double y0) {
    switch (pattern) {
        case 0:
            return Vector2D(x0 + 40 * std::sin(t), y0 + 20 * std::sin(t / 2));
        case 1:
            // The absolute value keeps the hand at or below its start, as y grows downwards. Both
            // offsets have the same size, so the fingertip draws a V: 40 px to either side is also
            // 40 px down.
            return Vector2D(x0 + 40 * std::sin(4 * t), y0 + std::abs(40 * std::sin(4 * t)));
        case 2:
            // No motion: the hand stays put and only its shots sweep.
            return std::nullopt;
        default:
            return Vector2D(x0 + 50 * std::sin(t), y0 + std::abs(40 * std::sin(t)));
    }
}

std::vector<DaddyHand::TapShot> DaddyHand::tapVolley(int pattern) {
    using Kind = TapShot::Kind;
    const auto medium = [](double d) { return TapShot{Kind::Medium, d, 0, 0}; };
    const auto rat = [](double sx, double sy) { return TapShot{Kind::Rat, 0, sx, sy}; };
    switch (pattern) {
        case 0:
            return {medium(-40), medium(-20), medium(0), medium(20), medium(40)};
        case 1:
            return {medium(-5), medium(0), medium(5)};
        case 2:
            // The rats' targets form an arc on the screen, mirrored around x = 80 and lowest in
            // the middle.
            return {rat(30, 30), rat(55, 45), rat(80, 50), rat(105, 45), rat(130, 30)};
        case 3:
            return {rat(30, 30), medium(-5), medium(0), medium(5), rat(130, 30)};
        default:
            return {rat(30, 30), rat(55, 45), medium(-5), medium(0), medium(5), rat(105, 45), rat(130, 30)};
    }
}

// ---- construction
// ------------------------------------------------------------------------------------------

DaddyHand::DaddyHand(Key key) : Piece(key, "hand") {}

void DaddyHand::initThing() {
    Piece::initThing();
    setPeName(BODY);
    setLifePoints(LIFE);
    setScorePoints(0);
}

// The order of these calls must match the VIEW_ ids 0 to 5, which showView() uses as indices. The
// transition clip is added twice, as ids 1 and 4, once for each direction of the change.
void DaddyHand::initViews() {
    Piece::initViews();
    addView(FingerAssets::getImageOrClip(VIEW_PUNCH_READY_CLIP, CLIP_FPS));
    addView(FingerAssets::getImageOrClip(VIEW_TRANSITION_CLIP, CLIP_FPS, false, false));
    addView(FingerAssets::getImageOrClip(VIEW_FINGER_READY_CLIP, CLIP_FPS));
    addView(FingerAssets::getImageOrClip(VIEW_SHOW_BOSS_CLIP, CLIP_FPS, false, false));
    addView(FingerAssets::getImageOrClip(VIEW_TRANSITION_CLIP, CLIP_FPS, false, false, true));
    addView(FingerAssets::getImageOrClip(VIEW_ON_GROUND_CLIP, CLIP_FPS));
}

void DaddyHand::afterConstruct() {
    Piece::afterConstruct();
    enableShadow();
    setGroup(GROUP);
    actionClock_ = std::make_shared<eng::Clock>();
    // Added to the game clock, which then drives it; destroy() has to take it out again.
    gameClock().add(actionClock_);
    vfxOverMoving_ = VFX::make<VFXFingerMoveGround>(TRAIL_GROUP);
    // One trail serves every hold, so it is started and stopped many times and killed only in
    // destroy().
    vfxOverMoving_->enableKill = false;

    // Both boxes follow the hand; neither is in the physics space until an action puts one there.
    auto self = std::static_pointer_cast<Piece>(ref().lock());
    auto finger = Thing::create<CollisionBox>(self, std::string(FINGER_BODY));
    auto punch = Thing::create<CollisionBox>(self, std::string(PUNCH_BODY));
    collBoxFinger_ = eng::Ref<CollisionBox>(finger);
    collBoxPunch_ = eng::Ref<CollisionBox>(punch);
    slotFinger_ = mountSlot({}, finger);
    slotPunch_ = mountSlot({}, punch);
    finger->disableCollisions();
    punch->disableCollisions();
    // All its contacts go through the boxes.
    disableCollisions();

    phases_.onEnter(Phase::Dying, [this] { startDeathShow(); });

    // The entrance: it drops onto the middle of the arena, punches at once from height 2, rises and shows its
    // gesture; the gesture's end starts the loop.
    setDistFromGround(HEIGHT_ENTERING);
    // The entrance drop runs on the game clock because the first punch, due after the same 1 s,
    // purges the action clock.
    eng::Ref<Thing> me = ref();
    auto drop = gameClock().tween(this, ENTRY_TIME);
    drop->to(
        [me](double v) {
            if (auto* t = me.get()) t->setScreenX(v);
        },
        [me] {
            auto* t = me.get();
            return t ? t->screenX() : 0.0;
        },
        ENTRY_X);
    drop->to(
        [me](double v) {
            if (auto* t = me.get()) t->setScreenY(v);
        },
        [me] {
            auto* t = me.get();
            return t ? t->screenY() : 0.0;
        },
        ENTRY_Y);
    schedulePunchCycle(false);
}

// These steps are not cancelled by a purge of the action clock, so each step checks for itself
// whether the lock and the view still allow it.
void DaddyHand::later(double seconds, void (DaddyHand::*step)()) {
    eng::Ref<Thing> me = ref();
    gameClock().delayedCall(seconds, [me, step] {
        if (auto* t = me.get()) (static_cast<DaddyHand*>(t)->*step)();
    });
}

// The punch starts at 1 s, lands at 1.1 s and is held until 2.1 s; the rise starts at 3 s and
// takes 0.8 s, so the gesture at 3.8 s finds the hand in place. The entrance passes false because
// it is already dropping in.
void DaddyHand::schedulePunchCycle(bool withGetReady) {
    if (withGetReady) getPunchReady();
    later(CYCLE_PUNCH_AT, &DaddyHand::punchGroundOnce);
    later(CYCLE_READY_AT, &DaddyHand::getFingerReady);
    later(CYCLE_SHOW_AT, &DaddyHand::fingerShowBoss);
}

// ---- height and views
// --------------------------------------------------------------------------------------

void DaddyHand::setDistFromGround(double h) {
    // Height 1 gives a shadow distance of 30, an alpha of 0.8 and a scale of 1.2; at height 0 they
    // are 0, 1 and 1.
    distFromGround_ = h;
    if (const auto& s = shadow()) s->setObjectDistFromGround(SHADOW_PER_HEIGHT * h);
    if (auto view = shownView()) view->setAlpha(1 - h / HEIGHT_DIVISOR);
    setUserScale(1 + h / HEIGHT_DIVISOR, 1 + h / HEIGHT_DIVISOR);
}

// Alpha is set on the shown view alone, so the height must be applied again after a change or the
// new view would keep its own alpha.
void DaddyHand::showView(std::size_t id, std::function<void()> onComplete) {
    changeView(id, std::move(onComplete));
    setDistFromGround(distFromGround_);
}

// ---- the activity loop
// -------------------------------------------------------------------------------------

void DaddyHand::activityLoop() {
    if (dying_) return;
    if (phases_.is(Phase::Entering)) phases_.go(Phase::Fighting);
    // The test is made once per pass: a fall past two thresholds in one action gives two cycles in a row.
    const bool punch = lifeRatio() < lifeToNextPunch_;
    // choose() ignores r when a punch is due, so no random number is drawn for it.
    const double r = punch ? 0 : eng::random01();
    switch (choose(dying_, lifeRatio(), lifeToNextPunch_, r)) {
        case Choice::Nothing:
            return;
        case Choice::Punch:
            // The threshold goes 0.8, 0.6, 0.4, 0.2. With the life ratio at 0.55, the passes at
            // 0.8 and 0.6 punch and the one at 0.4 does not.
            lifeToNextPunch_ -= PUNCH_RATIO_STEP;
            // No next pass is queued here: the cycle's last step, fingerShowBoss(), calls the loop
            // when its clip completes.
            schedulePunchCycle(true);
            return;
        case Choice::Hold: {
            const double length = holdLength(eng::random01());
            getFingerReady();
            // A draw of 0.5 gives a hold of 7.5 s, from 0.8 s to 8.3 s. The end is queued before
            // the next pass, as that pass can start nothing while the hand is still locked.
            later(ACTION_AT, &DaddyHand::fingerHoldStart);
            later(ACTION_AT + length, &DaddyHand::fingerHoldEnd);
            later(ACTION_AT + length, &DaddyHand::activityLoop);
            return;
        }
        case Choice::Tap:
            getFingerReady();
            // The finger lifts at 0.9 s, which leaves 0.2 s before the next pass at 1.1 s.
            later(ACTION_AT, &DaddyHand::fingerTap);
            later(TAP_LOOP_AT, &DaddyHand::activityLoop);
            return;
    }
}

// Both ways out of an action come through here, so a box enabled by a hold, tap or punch does not
// outlive it.
void DaddyHand::unlockFromAction() {
    lockedToAction_ = false;
    isHolding_ = false;
    if (vfxOverMoving_) vfxOverMoving_->stop();
    if (auto* b = collBoxFinger_.get()) b->disableCollisions();
    if (auto* b = collBoxPunch_.get()) b->disableCollisions();
}

// Call it after the purge, which would otherwise drop these tweens. The callbacks use this
// unguarded, so the action clock must be purged before the hand goes, as destroy() does.
void DaddyHand::riseToReady(double seconds) {
    auto tween = actionClock_->tween(this, seconds);
    tween->to([this](double v) { setScreenX(v); }, [this] { return screenX(); }, READY_X);
    tween->to([this](double v) { setScreenY(v); }, [this] { return screenY(); }, READY_Y);
    tween->to([this](double v) { setDistFromGround(v); }, [this] { return distFromGround_; }, HEIGHT_READY);
}

void DaddyHand::getPunchReady() {
    if (lockedToAction_) return;
    lockToAction();
    actionClock_->purge();
    riseToReady(TIME_TO_GET_PUNCH_IN_PLACE);
    // Only the two finger views need the transition clip. From any other, such as the show-boss
    // view, the hand switches at once and unlocks while the rise is still running.
    if (currentView() == VIEW_FINGER_READY || currentView() == VIEW_FINGER_ON_GROUND)
        showView(VIEW_TRANSITION_FINGER_TO_PUNCH, [this] { becomePunchReady(); });
    else
        becomePunchReady();
}

void DaddyHand::becomePunchReady() {
    setDistFromGround(HEIGHT_READY);
    showView(VIEW_PUNCH_READY);
    unlockFromAction();
}

void DaddyHand::punchGroundOnce() {
    if (lockedToAction_) return;
    // The punch needs its ready view. When refused it only logs; the later steps of the cycle are
    // on the game clock and still come, so the loop goes on.
    if (currentView() != VIEW_PUNCH_READY) {
        eng::log::debug(WARNING_PUNCH);
        return;
    }
    lockToAction();
    actionClock_->purge();
    auto down = actionClock_->tween(this, PUNCH_GET_TO_GROUND_DURATION);
    down->to([this](double v) { setDistFromGround(v); }, [this] { return distFromGround_; }, HEIGHT_GROUND);
    // The shock and the fist box start on landing, not when the fist sets off. The box stays on
    // for 1 s, until becomePunchReady() unlocks.
    down->setOnComplete([this] {
        punchGenerator();
        if (auto* b = collBoxPunch_.get()) b->enableCollisions();
        actionClock_->delayedCall(PUNCH_GROUND_DURATION, [this] { becomePunchReady(); });
    });
}

void DaddyHand::punchGenerator() {
    // The boss title goes with the first punch that lands, and only that one.
    if (!hasShownBossShow_) {
        hasShownBossShow_ = true;
        if (auto* world = GameplayWorld::current()) world->startBossShow(TITLE, SUBTITLE);
    }
    Thing::create<PowerPunch>(x(), y());
}

void DaddyHand::getFingerReady() {
    if (lockedToAction_) return;
    lockToAction();
    actionClock_->purge();
    riseToReady(TIME_TO_GET_FINGER_IN_PLACE);
    // Coming from the fist, the lock lasts until the transition clip ends. With a finger view
    // already shown it is released at once, though the rise goes on for its 0.8 s.
    if (currentView() == VIEW_PUNCH_READY)
        showView(VIEW_TRANSITION_PUNCH_TO_FINGER, [this] { becomeFingerReady(); });
    else
        becomeFingerReady();
}

void DaddyHand::becomeFingerReady() {
    // A clip end or timer that arrives after death must not change the view under the death show.
    if (dying_) return;
    showView(VIEW_FINGER_READY);
    setDistFromGround(HEIGHT_READY);
    unlockFromAction();
}

void DaddyHand::fingerHoldStart() {
    if (lockedToAction_) return;
    if (currentView() != VIEW_FINGER_READY) {
        eng::log::debug(WARNING_FINGER);
        return;
    }
    lockToAction();
    // Drops what is left of the rise, which would otherwise pull against the hold's own motion.
    actionClock_->purge();
    setDistFromGround(HEIGHT_GROUND);
    if (auto* b = collBoxFinger_.get()) b->enableCollisions();
    if (vfxOverMoving_) vfxOverMoving_->play();
    showView(VIEW_FINGER_ON_GROUND);
    isHolding_ = true;
    // Counted before the pattern is chosen, so the first hold uses pattern 1, then 2, 3, 0 and
    // round again.
    ++holdingsCount_;
    timeSinceHolding_ = 0;
    fingerGroundStartX_ = x();
    fingerGroundStartY_ = y();
    // Starting from the present point makes the first measured speed 0 rather than the distance
    // from the last hold.
    xBefore_ = x();
    yBefore_ = y();
}

void DaddyHand::fingerHoldEnd() {
    // A hold that never started leaves another view up, and then there is nothing to end. The lock
    // is not tested because a running hold owns it.
    if (currentView() != VIEW_FINGER_ON_GROUND) {
        eng::log::debug(WARNING_GROUND);
        return;
    }
    becomeFingerReady();
}

void DaddyHand::fingerTap() {
    if (lockedToAction_) return;
    lockToAction();
    actionClock_->purge();
    showView(VIEW_FINGER_ON_GROUND);
    if (auto* b = collBoxFinger_.get()) b->enableCollisions();
    fingerGroundStartX_ = x();
    fingerGroundStartY_ = y();
    // The volley leaves as the finger lifts, 0.1 s after touching down; the fingertip box is on
    // only for that time.
    actionClock_->delayedCall(TAP_GROUND_DURATION, [this] {
        tapGenerator();
        becomeFingerReady();
    });
}

// The way back into the loop after the entrance and after each punch cycle. It takes no lock, and
// the loop itself returns if the hand is dying by then.
void DaddyHand::fingerShowBoss() {
    showView(VIEW_FINGER_SHOW_BOSS, [this] { activityLoop(); });
}

// ---- the frame
// ---------------------------------------------------------------------------------------------

void DaddyHand::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    phases_.update(dt, [&](Phase phase) {
        if (phase == Phase::Dying) {
            // The base's die() is called directly, since the override here returns at once when
            // already dying. A show that is gone counts as finished, so the hand cannot wait for
            // ever.
            auto* show = deadVFX_.get();
            if (!show || show->killed()) Piece::die(true);
            return;
        }
        if (isHolding_) holdStep(dt);
    });
}

void DaddyHand::holdStep(double dt) {
    // Pixels moved since the last frame, not per second. The generator moves the hand at the end
    // of this step, so the trail reacts one frame later.
    speed_ = std::hypot(x() - xBefore_, y() - yBefore_);
    xBefore_ = x();
    yBefore_ = y();
    if (auto& trail = vfxOverMoving_) {
        const bool sounding = trail->soundInstance && trail->soundInstance->isPlaying();
        if (speed_ > 0 && !sounding) trail->play();
        if (speed_ == 0) trail->stop();
        // Louder with speed, but below 1: at 4 px a frame the volume is about 0.63.
        if (trail->soundInstance && trail->soundInstance->isPlaying())
            trail->soundInstance->setVolume(1 - std::exp(-speed_ / TRAIL_VOLUME_SPEED));
        trail->setX(x());
        trail->setY(y());
    }
    holdGeneratorUpdate(dt);
}

void DaddyHand::holdGeneratorUpdate(double dt) {
    timeSinceHolding_ += dt;
    // Not reset when a hold starts, so what is left from the last one carries over; at the very
    // first it is 0 and the volley comes in the first frame.
    timeToFire_ -= dt;
    const int pattern = holdingsCount_ % HOLD_PATTERNS;
    if (timeToFire_ <= 0) {
        for (const auto& shot : holdVolley(pattern, timeSinceHolding_, x(), y()))
            ProjectileSmallPlasmaShot::fire(shot.x, shot.y, shot.direction);
        // Set afresh, not added to, so there is at most one volley a frame and a late frame is not
        // made up for.
        timeToFire_ = holdInterval(pattern);
    }
    if (const auto to = holdMotion(pattern, timeSinceHolding_, fingerGroundStartX_, fingerGroundStartY_))
        setPosition(to->x, to->y);
}

void DaddyHand::tapGenerator() {
    // Steps by 1, 2 or 3: a draw of 0.7 gives floor(2.1) + 1 = 3. As the step is never a multiple
    // of the five patterns, no pattern comes twice in a row.
    tapsCount_ += 1 + static_cast<int>(std::floor(TAP_STEP_SPREAD * eng::random01()));
    for (const auto& shot : tapVolley(tapsCount_ % TAP_PATTERNS)) {
        if (shot.kind == TapShot::Kind::Medium)
            Thing::create<ProjectileMediumPlasmaShot>(x(), y(), shot.direction);
        else
            Thing::create<PowerThunderRat>(PowerThunderRat::Settings{
                .x = x(), .y = y(), .xDestScreen = shot.screenX, .yDestScreen = shot.screenY});
    }
}

// ---- death
// -------------------------------------------------------------------------------------------------

void DaddyHand::die(bool /*reward*/) {
    // Latched at once: the base's update asks again every frame at no life.
    if (dying_) return;
    dying_ = true;
    // Entering the phase runs startDeathShow() through the handler set in afterConstruct().
    phases_.go(Phase::Dying);
}

void DaddyHand::startDeathShow() {
    if (vfxOverMoving_) vfxOverMoving_->stop();
    auto* world = GameplayWorld::current();
    // The loop's pending steps are queued on this clock.
    if (world) world->stopGameClock();
    const auto view = shownView();
    const double w = view ? view->width() : width();
    const double h = view ? view->height() : height();
    // The box covers the upper half of the hand: a view 100 by 80 centred on (80, 40) gives left
    // 30, top 0, width 100 and height 40.
    deadVFX_ = eng::Ref<eng::GameObject>(
        VFXBossDeath::make(eng::Ref<eng::GameObject>(ref()),
                           {.leftX = x() - w / 2, .topY = y() - h / 2, .width = w, .height = h / 2}));
}

// Null until the death show starts and again once it is gone.
VFXBossDeath* DaddyHand::deathShow() const {
    return dynamic_cast<VFXBossDeath*>(deadVFX_.get());
}

void DaddyHand::destroy() {
    if (actionClock_) {
        // Must come before the hand goes, as the tweens and delayed calls on this clock hold a
        // bare this.
        actionClock_->purge();
        // find() may give null, in which case there is no game clock left to take the action clock
        // out of.
        if (auto* renderer = CustomRenderer::find()) renderer->gameClock().remove(actionClock_.get());
    }
    if (vfxOverMoving_) {
        vfxOverMoving_->stop();
        vfxOverMoving_->kill();
        vfxOverMoving_.reset();
    }
    Piece::destroy();
}

}  // namespace game
