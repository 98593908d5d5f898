/*
 * Runs the crab boss as a machine of modes. update passes each frame to step, which picks the
 * method for the current mode, while the entry actions set up in afterConstruct prepare each
 * change. A throw starts the attack run, and the returning claw ends it; water asks for a dive,
 * during which the cockpit floats off and a volleyball rally is played. The flags submerged_,
 * readyToGoDeep_ and dead_ cut across the modes. Death passes from die through the show to
 * dieForReal, which alone calls the base die.
 */
#include "game/enemies/bosses/crab/DaddyCrab.hpp"

#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Shadow.hpp"
#include "game/StageSize.hpp"
#include "game/enemies/bosses/crab/CrabBoomerang.hpp"
#include "game/enemies/bosses/crab/CrabClaw.hpp"
#include "game/enemies/bosses/crab/CrabCockpit.hpp"
#include "game/enemies/bosses/crab/VolleyBall.hpp"
#include "game/enemies/bosses/crab/VolleyReceiverBody.hpp"
#include "game/enemies/minions/MinionParts.hpp"
#include "game/enemies/minions/RobotoConveyerTsunamiStone.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/enemies/pieces/weapons/SpiritAttack.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/vfxs/VFXBossDeath.hpp"

namespace game {

namespace {

constexpr const char* IDLE_CLIP = "img_boss_crab_idle";
constexpr const char* SHOOTING_CLIP = "img_boss_crab_shooting";
constexpr const char* HIDING_CLIP = "img_boss_crab_hiding";

Vector2D camera() {
    auto* world = GameplayWorld::current();
    return world ? world->cameraPosition() : Vector2D{};
}

// Picks one of two distortions with equal chance, so repeated jitter does not look the same each
// time.
unsigned randomDistortKind() {
    return eng::random01() < 0.5 ? Thing::EFFECT_DISTORT_BOUNCE : Thing::EFFECT_DISTORT_SHAKE;
}

}  // namespace

const std::vector<std::string> DaddyCrab::entryTalks = {
    "I am gonna claw you down!", "Look at the face of death!", "Crabs are charming creatures!",
    "Meet my favorite pet!"};
const std::vector<std::string> DaddyCrab::damageTalks = {"Oww!", "Aww!", "Eww!", "my hemorroids"};
const std::vector<std::string> DaddyCrab::storyTalk = {"It took real EFFORT...", "To build this machine!",
                                                       "Real EFFORT!", "Do you understand this word?"};

DaddyCrab::DaddyCrab(Key key) : Piece(key, "daddy_crab") {}

std::shared_ptr<DaddyCrab> DaddyCrab::self() {
    return std::static_pointer_cast<DaddyCrab>(ref().lock());
}

void DaddyCrab::initThing() {
    Piece::initThing();
    setSize(WIDTH, HEIGHT);
    setPeName("pe_boss_crab");
    setLifePoints(LIFE);
    setScorePoints(0);
}

void DaddyCrab::initCollisionInfo() {
    Piece::initCollisionInfo();
    addCollisionGroup(CollisionGroups::CRAB);
    // Enemy powers that meet its body hurt it: its own boomerang as it leaves, the volleyball's blast.
    addCollisionMask(CollisionGroups::POWER_ENEMY);
}

void DaddyCrab::initViews() {
    Piece::initViews();
    // In the order of View.
    addView(FingerAssets::getImageOrClip(IDLE_CLIP, CLIP_FPS));
    addView(FingerAssets::getImageOrClip(SHOOTING_CLIP, CLIP_FPS));
    // Diving and surfacing share one clip and differ just in the last argument, so both views must
    // stay in place for the View indices to fit.
    addView(FingerAssets::getImageOrClip(HIDING_CLIP, CLIP_FPS, false, false));
    addView(FingerAssets::getImageOrClip(HIDING_CLIP, CLIP_FPS, false, false, true));
}

void DaddyCrab::afterConstruct() {
    Piece::afterConstruct();
    if (auto s = enableShadow(MinionParts::firstTexture(IDLE_CLIP)))
        s->setObjectDistFromGround(SHADOW_HEIGHT);
    auto claw = Thing::create<CrabClaw>();
    claw_ = eng::Ref<CrabClaw>(claw);
    slotClaw_ = mountSlot({.offsetX = -16, .offsetY = 2}, claw);
    // The puppet is made before the cockpit, whose constructor takes it. The crab keeps its own
    // reference so it can make him talk while the cockpit is loose.
    auto daddy = Thing::create<DaddyHimself>();
    daddy_ = eng::Ref<DaddyHimself>(daddy);
    auto cockpit = Thing::create<CrabCockpit>(daddy);
    cockpit_ = eng::Ref<CrabCockpit>(cockpit);
    slotCockpit_ = mountSlot({.offsetY = -5, .groupIndependent = true}, cockpit);
    // This slot starts empty and is filled by startSpiritAttack.
    slotSpirit_ = mountSlot({.offsetX = 4, .offsetY = 10});

    modes_.onEnter(Mode::Protect, [this] {
        // Still under water (stunned there) the claw waits for the surfacing.
        if (!submerged_)
            if (auto* c = claw_.get()) c->reappear();
        if (auto* d = daddy_.get()) d->idle();
        killSpirit(false);
    });
    modes_.onEnter(Mode::Moving, [this] {
        if (auto* d = daddy_.get()) d->shutUp();
        // With chance 0 the roll random01() < 0 fails, so the run that follows a throw begins
        // without a spirit attack. chooseRandomTrajectory raises the chance for later passes.
        chanceToSpiritAttack_ = 0;
    });
    modes_.onEnter(Mode::Underground, [this] {
        killSpirit(false);
        // The countdown starts again with the dive, and protect is what runs it down, so the next
        // stone carrier comes after a full wait on guard.
        conveyerWaterToAppear_ = TIME_TO_APPEAR_TSUNAMI_STONE_WHILE_PROTECING;
        if (auto* conveyer = conveyerWater_.get()) conveyer->die(false);
        if (auto* c = claw_.get()) c->vanish();
    });
    modes_.onEnter(Mode::Hurt, [this] {
        if (auto* d = daddy_.get()) {
            d->shutUp();
            d->addRandomSpeak(damageTalks, SEC_PER_LETTER, TALK_HOLD);
        }
        killSpirit(true);
        if (auto* d = daddy_.get()) d->saucerHurt();
        // timeCount_ is shared: here it holds the stun time, in FollowingBall the time to the next
        // turn. Each of the two modes must set it on entry.
        timeCount_ = HURT_TIME;
    });
    // Zero makes the first followBall frame choose a side at once instead of finishing an old
    // count.
    modes_.onEnter(Mode::FollowingBall, [this] { timeCount_ = 0; });
    modes_.onEnter(Mode::Dead, [this] { startDeathShow(); });
}

void DaddyCrab::onFirstAppearanceToScreen() {
    Piece::onFirstAppearanceToScreen();
    modes_.after(ENTRY_TALK_DELAY, [this] {
        if (auto* d = daddy_.get()) {
            d->shutUp();
            d->addRandomSpeak(entryTalks, SEC_PER_LETTER, ENTRY_TALK_HOLD);
        }
    });
}

DaddyCrab::Mode DaddyCrab::mode() const {
    // A requested mode counts before it has been entered, so code later in the same frame already
    // sees it. When attackRun asks for Protect and then dives, goDeep remembers Protect, not
    // Moving.
    return modes_.pending().value_or(modes_.current());
}

void DaddyCrab::setMode(Mode next) {
    // After death has begun no other mode can replace the death show.
    if (dead_ || next == mode()) return;
    modes_.go(next);
}

bool DaddyCrab::isInGame() const {
    // CrabBoomerang reads this each frame and ends its flight when it turns false.
    return Piece::isInGame() && !dead_ && mode() != Mode::Underground && mode() != Mode::Dead;
}

bool DaddyCrab::showsHidingOrSurfacing() const {
    return currentView() == VIEW_HIDING || currentView() == VIEW_SURFACING;
}

bool DaddyCrab::cockpitMounted() const {
    return slotCockpit_ && slotCockpit_->attachedPiece() != nullptr;
}

SpiritAttack* DaddyCrab::spiritAttack() const {
    if (!slotSpirit_ || !slotSpirit_->hasPiece()) return nullptr;
    return dynamic_cast<SpiritAttack*>(slotSpirit_->attachedPiece());
}

bool DaddyCrab::ballInPlay() const {
    const auto* ball = volleyBall_.get();
    return ball && !ball->killed();
}

void DaddyCrab::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    // Dropping a dead carrier lets protect see an empty reference and count toward the next one.
    if (auto* conveyer = conveyerWater_.get(); conveyer && conveyer->killed()) conveyerWater_ = {};
    modes_.update(dt, [&](Mode m) { step(m, dt); });
}

void DaddyCrab::step(Mode m, double dt) {
    switch (m) {
        case Mode::Presentation:
            present(dt);
            break;
        case Mode::Protect:
            protect(dt);
            break;
        case Mode::Moving:
            attackRun(dt);
            break;
        case Mode::Underground:
            // The invisible crab rides the floating cockpit, so its receiver hangs above the villain.
            if (auto* c = cockpit_.get(); c && !visible()) setPosition(c->x(), c->y());
            break;
        case Mode::FollowingBall:
            followBall(dt);
            break;
        case Mode::Hurt:
            hurt(dt);
            break;
        case Mode::Dead:
            // The mode's entry action creates the show, so a missing one means there is nothing to
            // wait for, and the crab goes at once.
            if (showOver_ || !vfxDead_) dieForReal();
            break;
    }
}

void DaddyCrab::present(double dt) {
    // Once the show has started, the crab stands still here until the delayed change to Protect.
    if (showStarted_) return;
    const double stopAt = WHERE_TO_STOP * StageSize::HEIGHT;
    if (screenY() < stopAt) setY(y() + ENTRANCE_SPEED * dt);
    // Tested again after the move, so the show starts in the very frame that reaches the stopping
    // height.
    if (screenY() < stopAt) return;
    showStarted_ = true;
    if (auto* world = GameplayWorld::current()) world->startBossShow(TITLE, SUBTITLE);
    modes_.afterInPhase(PROTECT_DELAY, [this] { setMode(Mode::Protect); });
}

void DaddyCrab::protect(double dt) {
    // The crab stands still until the diving or surfacing clip has given way to another view.
    if (showsHidingOrSurfacing()) return;
    if (!storyTold_) {
        countToTellStory_ -= dt;
        if (countToTellStory_ <= 0) {
            storyTold_ = true;
            if (auto* d = daddy_.get()) {
                d->shutUp();
                d->addMultipleSpeak(storyTalk, SEC_PER_LETTER, TALK_HOLD);
            }
        }
    }
    if (!conveyerWater_.get()) {
        // Not reset here: a carrier lost outside a dive is replaced on the next guard frame.
        conveyerWaterToAppear_ -= dt;
        if (conveyerWaterToAppear_ <= 0)
            conveyerWater_ =
                eng::Ref<RobotoConveyerTsunamiStone>(Thing::create<RobotoConveyerTsunamiStone>());
    }
    if (stoppedCount_ > 0) {
        // The sine runs on the falling count, so the body swells and shrinks around its normal
        // size. The return below also holds back the walk, the throw and a requested dive until
        // the pause is over.
        const double pulse = 1 + PULSE * std::sin(stoppedCount_ * PULSE_SPEED);
        setUserScale(pulse, pulse);
        stoppedCount_ -= dt;
        return;
    }
    // Each walking frame restarts his idle view: he holds its first frame while the crab walks.
    if (auto* d = daddy_.get()) d->idle();
    // The pulse can stop at any size, so walking restores the normal scale.
    setUserScale(1, 1);
    const double W = StageSize::WIDTH;
    if (goingRight_) {
        setX(x() + velocityProtect_ * dt);
        if (x() > RIGHT_SIDE * W) {
            // A long frame can overshoot the turning point, so the crab is put back exactly on it
            // before it pauses and turns.
            setX(RIGHT_SIDE * W);
            stoppedCount_ = STOP_SECONDS;
            goingRight_ = false;
        }
    } else {
        setX(x() - velocityProtect_ * dt);
        if (x() < LEFT_SIDE * W) {
            setX(LEFT_SIDE * W);
            stoppedCount_ = STOP_SECONDS;
            goingRight_ = true;
        }
    }
    const auto* claw = claw_.get();
    const auto* daddy = daddy_.get();
    // The wait for the next throw runs down just while the claw is on the body and the villain is
    // silent, so his speeches delay attacks.
    if (claw && claw->visible() && !(daddy && daddy->isTalking())) {
        attackCount_ -= dt;
        if (attackCount_ < 0) {
            shoot();
            // Gives 1 to 2 seconds: a random 0.25 makes it 1.25.
            attackCount_ = 1 + eng::random01();
        }
    }
    if (readyToGoDeep_) goDeep();
}

void DaddyCrab::shoot() {
    if (auto* c = claw_.get()) c->vanish();
    // The crab's own place stands in as the target when there is no world or no finger.
    Vector2D at(x(), y());
    if (auto* world = GameplayWorld::current())
        if (auto* finger = world->finger()) at = Vector2D(finger->x(), finger->y());
    Thing::create<CrabBoomerang>(self(), at.x, at.y)->setPosition(x(), y());
    setMode(Mode::Moving);
}

void DaddyCrab::attackRun(double dt) {
    if (showsHidingOrSurfacing()) return;
    // A running spirit attack holds the crab in place, shaking, and the pass goes on when it has
    // ended.
    if (spiritAttack()) {
        jitter(SPIRIT_JITTER);
        return;
    }
    const double W = StageSize::WIDTH;
    if (goingRight_) {
        setX(x() + velocityAttack_ * dt);
        // The roll comes once per pass, near the far side. Without triedSpirit_ each later frame
        // would roll again and make the attack far more likely than the set chance.
        if (!triedSpirit_ && x() >= RIGHT_SIDE * W) {
            triedSpirit_ = true;
            if (eng::random01() < chanceToSpiritAttack_) startSpiritAttack();
        }
        if (x() >= W + OFF_SIDE) chooseRandomTrajectory();
    } else {
        setX(x() - velocityAttack_ * dt);
        if (!triedSpirit_ && x() <= LEFT_SIDE * W) {
            triedSpirit_ = true;
            if (eng::random01() < chanceToSpiritAttack_) startSpiritAttack();
        }
        if (x() <= -OFF_SIDE) chooseRandomTrajectory();
    }
    // The claw shows again after the boomerang has called getClaw, and that is what ends the run.
    if (const auto* c = claw_.get(); c && c->visible()) setMode(Mode::Protect);
    // During a run the dive waits for this middle band, since the crab may be beyond the screen's
    // edge when water reaches it.
    if (readyToGoDeep_ && x() > DIVE_FROM * W && x() < DIVE_TO * W) goDeep();
}

void DaddyCrab::chooseRandomTrajectory() {
    const Vector2D cam = camera();
    // The height is a random share of the stage below the camera's top, from PASS_TOP up to
    // PASS_TOP + PASS_RANGE.
    setY(cam.y + StageSize::HEIGHT * (PASS_TOP + PASS_RANGE * eng::random01()));
    chanceToSpiritAttack_ = PASS_SPIRIT_CHANCE;
    triedSpirit_ = false;
    // Either side is equally likely, and the direction is set to match, so that the pass leads
    // onto the screen.
    if (eng::random01() < 0.5) {
        setX(cam.x + StageSize::WIDTH + OFF_SIDE);
        goingRight_ = false;
    } else {
        setX(cam.x - OFF_SIDE);
        goingRight_ = true;
    }
}

void DaddyCrab::startSpiritAttack() {
    // The slot is emptied first, so an older attack is not left behind when the new one is
    // attached.
    killSpirit(false);
    auto attack = Thing::create<SpiritAttack>(self(), SPIRIT_CANCEL_DAMAGE, SPIRIT_DELAY);
    slotSpirit_->attachPiece(attack);
    changeView(VIEW_SHOOTING);
    attack->addDestroyEvent(guard(), [this] { spiritGone(); });
}

void DaddyCrab::spiritGone() {
    // Only the shooting look goes: a dive's clip or a newer attack keeps its own.
    if (currentView() == VIEW_SHOOTING && !spiritAttack()) changeView(VIEW_IDLE);
}

void DaddyCrab::killSpirit(bool reward) {
    if (slotSpirit_ && slotSpirit_->hasPiece()) slotSpirit_->dieAttachedPiece(reward);
}

void DaddyCrab::jitter(double force) {
    effectDistort(force, JITTER_TIME, randomDistortKind());
}

void DaddyCrab::followBall(double dt) {
    if (!ballInPlay()) {
        volleyBall_ = {};
        setMode(Mode::Protect);
        return;
    }
    timeCount_ -= dt;
    if (timeCount_ < 0) {
        // The side is chosen at intervals, not each frame, so the crab can run past the ball
        // before it turns. A ball exactly above counts as being on the right.
        goingRight_ = !(volleyBall_.get()->x() < x());
        timeCount_ = FOLLOW_TURN_TIME;
    }
    setX(x() + (goingRight_ ? VELOCITY_FOLLOWING : -VELOCITY_FOLLOWING) * dt);
}

void DaddyCrab::hurt(double dt) {
    jitter(HURT_JITTER);
    if (auto* c = claw_.get()) c->effectDistort(HURT_JITTER, JITTER_TIME, randomDistortKind());
    timeCount_ -= dt;
    if (timeCount_ <= 0) setMode(Mode::Protect);
}

void DaddyCrab::getClaw() {
    // Under water the claw waits for the surfacing.
    if (submerged_ || mode() == Mode::Underground) return;
    killSpirit(false);
    if (auto* c = claw_.get()) c->reappear();
}

bool DaddyCrab::hit(double value, double chargeValue) {
    // A shot at the body also damages a running spirit attack, with charge 0. The body's own hit
    // takes the full charge and gives the result.
    if (auto* attack = spiritAttack()) attack->hit(value, 0);
    return Piece::hit(value, chargeValue);
}

// ---- the dive ---------------------------------------------------------------------------------------------

void DaddyCrab::onWet() {
    // Water met during the entrance is ignored, not stored for later.
    if (mode() == Mode::Presentation) return;
    // This is a request: protect and attackRun carry it out at a suitable moment, so a stunned
    // crab or one following the ball dives after that mode is over.
    readyToGoDeep_ = true;
}

void DaddyCrab::goDeep() {
    readyToGoDeep_ = false;
    // Must be read before setMode, after which mode() would already answer Underground.
    modeBefore_ = mode();
    setMode(Mode::Underground);
    // Kept apart from the mode, because a rally lost under water leads to Hurt and then Protect
    // while the crab is still down.
    submerged_ = true;
    const eng::Ref<Thing> crab = ref();
    // The crab disappears when the clip calls back; the captured reference makes a late call
    // harmless if the crab is gone.
    changeView(VIEW_HIDING, [crab] {
        if (auto* c = crab.get()) c->setVisible(false);
    });
    if (shadow()) shadow()->setVisible(false);
    disableCollisions();
    if (auto* c = cockpit_.get()) {
        // The cockpit has to leave its slot before it floats off by itself. The serve comes at the
        // end of its drift, 1.125 s later.
        slotCockpit_->releasePiece();
        const eng::Ref<DaddyCrab> me(self());
        c->release([me] {
            if (auto* m = me.get()) m->throwAVolleyBall();
        });
    }
}

void DaddyCrab::onDry() {
    if (mode() == Mode::Presentation) return;
    // Drying out also cancels a dive that was asked for but not begun.
    readyToGoDeep_ = false;
    // A crab that never dived has nothing to surface from.
    if (!submerged_) return;
    // Cleared before the mode changes, because the entry action of Protect shows the claw just
    // when this is false.
    submerged_ = false;
    // A ball still flying is chased first; otherwise the crab takes up what it was doing before
    // the dive.
    setMode(ballInPlay() ? Mode::FollowingBall : modeBefore_);
    setVisible(true);
    if (auto* c = cockpit_.get()) {
        c->lock();
        // The crab comes up where the cockpit has floated to, and lock must run first so that its
        // settled height is the one copied.
        setPosition(c->x(), c->y());
    }
    const eng::Ref<DaddyCrab> me(self());
    changeView(VIEW_SURFACING, [me] {
        if (auto* m = me.get()) m->surfaced();
    });
}

void DaddyCrab::surfaced() {
    // Leaving the surfacing view is what lets protect and attackRun move the crab again. Shadow,
    // collisions and claw return at the same moment, when the clip is over.
    changeView(VIEW_IDLE);
    if (shadow()) shadow()->setVisible(true);
    enableCollisions();
    if (auto* c = claw_.get()) c->reappear();
    if (auto* c = cockpit_.get(); c && !cockpitMounted())
        slotCockpit_->attachPiece(std::static_pointer_cast<Piece>(c->ref().lock()));
}

// ---- the volleyball duel ----------------------------------------------------------------------------------

void DaddyCrab::throwAVolleyBall() {
    // A dying crab serves no more.
    if (dead_ || killed()) return;
    numberOfReceives_ = RECEIVES_PER_RALLY;
    // A living receiver is used again; otherwise a new one is made at the crab's place. The ball
    // below needs it as its constructor argument.
    if (auto* proxy = volleyProxy_.get(); !proxy || proxy->killed()) {
        auto made = Thing::create<VolleyReceiverBody>(self());
        made->setPosition(x(), y());
        volleyProxy_ = eng::Ref<VolleyReceiverBody>(made);
    }
    firstReceive_ = true;
    const double serveX = cockpit_.get() ? cockpit_.get()->x() : x();
    auto ball = Thing::create<VolleyBall>(std::static_pointer_cast<Thing>(volleyProxy_.get()->ref().lock()));
    ball->setPosition(serveX, y() - SERVE_ABOVE);
    volleyBall_ = eng::Ref<VolleyBall>(ball);
    // The serve goes through the same path as a return and so uses up one receive. The count and
    // firstReceive_ must be set before this call.
    receive(*ball);
    if (auto* d = daddy_.get()) d->shutUp();
}

bool DaddyCrab::receive(VolleyBall& ball) {
    if (auto* d = daddy_.get()) {
        const eng::Ref<DaddyHimself> puppet = daddy_;
        d->receiveVolleyBall([puppet] {
            if (auto* p = puppet.get()) p->idle();
        });
    }
    // Returns false while the ball is sent up again and true when the rally is over.
    --numberOfReceives_;
    if (numberOfReceives_ > 0) {
        const Vector2D cam = camera();
        const double W = StageSize::WIDTH;
        double toX = 0;
        double duration = BASE_FLIGHT;
        if (firstReceive_) {
            // The first flight lands between 0.3 and 0.7 of the width, and lasts longer until the
            // player has returned a ball once.
            toX = cam.x + W * (0.3 + 0.4 * eng::random01());
            if (!playerEverReceived_) duration += FIRST_SERVE_EXTRA;
        } else {
            playerEverReceived_ = true;
            // Later flights go toward a side, 0.1 to 0.3 or 0.7 to 0.9 of the width, so the player
            // has to move further.
            toX = eng::random01() < 0.5 ? cam.x + W * (0.1 + 0.2 * eng::random01())
                                        : cam.x + W * (0.7 + 0.2 * eng::random01());
        }
        firstReceive_ = false;
        // Flights get shorter as the rally goes on: four receives left add 1 s, one left adds 0.25
        // s.
        ball.launchUp(toX, cam.y + LANDING * StageSize::HEIGHT, duration + numberOfReceives_ / 4.0);
        return false;
    }
    // The fifth return of the rally. A dying crab only lets the ball burst.
    if (!dead_) {
        hit(RALLY_DAMAGE, 0);
        // If the damage has killed the crab, dead_ is set by now and this request is refused.
        setMode(Mode::Hurt);
    }
    if (auto* proxy = volleyProxy_.get()) proxy->die(false);
    // Cleared so that the next serve makes a new receiver.
    volleyProxy_ = {};
    return true;
}

// ---- death ------------------------------------------------------------------------------------------------

void DaddyCrab::die(bool /*reward*/) {
    if (dead_) return;
    dead_ = true;
    // Goes to modes_ directly, because setMode refuses every change once dead_ is set. The crab
    // stays in the world until its show is over.
    modes_.go(Mode::Dead);
}

void DaddyCrab::startDeathShow() {
    auto* world = GameplayWorld::current();
    if (world) world->stopGameClock();
    // The box is centred on the crab by taking half its width and height from the position.
    vfxDead_ = VFXBossDeath::make(eng::Ref<eng::GameObject>(ref()), {.leftX = x() - DEATH_BOX_WIDTH / 2,
                                                                     .topY = y() - DEATH_BOX_HEIGHT / 2,
                                                                     .width = DEATH_BOX_WIDTH,
                                                                     .height = DEATH_BOX_HEIGHT,
                                                                     .lightShow = true,
                                                                     .flashScreen = true});
    // The signal just sets a flag; the next step in Dead mode reads it and calls dieForReal.
    vfxDead_->signalOnDie.addOnce(guard(), [this] { showOver_ = true; });
}

void DaddyCrab::dieForReal() {
    if (diedForReal_) return;
    diedForReal_ = true;
    // A cockpit floating off the crab's back goes too, with the villain in it.
    if (auto* c = cockpit_.get(); c && !cockpitMounted() && !c->killed()) c->die(true);
    // Receiver and ball are separate objects in the world, not mounted in slots, so they must be
    // ended by hand.
    if (auto* proxy = volleyProxy_.get()) proxy->die(false);
    if (auto* ball = volleyBall_.get(); ball && !ball->killed()) ball->die(false);
    Piece::die(true);
}

void DaddyCrab::destroy() {
    // Covers a removal that skipped the death show: the loose cockpit and the receiver would
    // otherwise outlive the crab.
    if (auto* c = cockpit_.get(); c && !cockpitMounted()) c->kill();
    if (auto* proxy = volleyProxy_.get()) proxy->kill();
    vfxDead_.reset();
    Piece::destroy();
}

}  // namespace game
