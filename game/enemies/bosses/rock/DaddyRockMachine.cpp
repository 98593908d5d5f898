/*
 * Runs a boss fight as two nested phase machines: the outer one swings between driving and
 * standing broken until the cart's life ends, the inner one times the death show and advances only
 * while the outer one is in Dying. Each update counts the working wheels first, and the step of
 * the current phase then acts on that count. The villain, shield and wheels sit in slots but are
 * reached through refs that can turn null, so they are checked at each use. A call to die() only
 * latches the death and starts the show; the base class's death comes at the show's end.
 */
#include "game/enemies/bosses/rock/DaddyRockMachine.hpp"

#include <cmath>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/CameraDirector.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/Shadow.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/adornments/people/Dude.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachineLaserGun.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachineShield.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachineWheel.hpp"
#include "game/enemies/minions/MinionParts.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaRunner.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/factories/VFXFactory.hpp"
#include "game/powers/projectiles/ProjectileMediumPlasmaShot.hpp"
#include "game/vfxs/VFXPillarOfLight.hpp"

namespace game {

namespace {

constexpr const char* BASE_CLIP = "img_daddy_rock_machine_base";

}  // namespace

const std::vector<std::string> DaddyRockMachine::entryTalks = {"Surprise surprise!", "Miss me, darlin'?",
                                                               "HOHOHO! Surprise!"};
const std::vector<std::string> DaddyRockMachine::justBrokeTalks = {
    "Oh not again dammit!", "Just a silly moment, please!", "Not the wheels again!"};
const std::vector<std::string> DaddyRockMachine::justFixedTalks = {"Your dad is back to the game!",
                                                                   "Look who is back!"};
// One speech in three parts, handed over together and in this order, unlike the other lists, which
// go through addRandomSpeak.
const std::vector<std::string> DaddyRockMachine::storyTalk = {
    "Miss the sight of my zorvanepower!?", "By the way,", "Thanks for that wish those years ago!"};

DaddyRockMachine::DaddyRockMachine(Key key, std::string name) : Piece(key, std::move(name)) {}

void DaddyRockMachine::initThing() {
    Piece::initThing();
    setPeName("pe_daddy_rock_machine_base");
    setLifePoints(LIFE);
    setScorePoints(0);
    setEffectDistortForceDefault(HIT_DISTORT_FORCE);
}

void DaddyRockMachine::initViews() {
    Piece::initViews();
    addView(FingerAssets::getImageOrClip(BASE_CLIP, CLIP_FPS));
}

// Builds the parts, mounts them and wires the phase handlers. The weapon slot is mounted empty:
// the first gun is attached by replaceWeapon(), some seconds of driving after the first repair.
void DaddyRockMachine::afterConstruct() {
    Piece::afterConstruct();
    if (auto s = enableShadow(MinionParts::firstTexture(BASE_CLIP))) {
        s->setObjectDistFromGround(SHADOW_HEIGHT);
        s->rotating = true;
    }
    setGroup(GROUP);
    auto daddy = Thing::create<DaddyHimself>();
    auto shield = Thing::create<DaddyRockMachineShield>();
    auto left = Thing::create<DaddyRockMachineWheel>();
    auto right = Thing::create<DaddyRockMachineWheel>();
    auto front = Thing::create<DaddyRockMachineWheel>();
    // The cart keeps refs beside the slots, so a part that has gone reads as null instead of
    // leaving a dangling pointer.
    daddy_ = eng::Ref<DaddyHimself>(daddy);
    shield_ = eng::Ref<DaddyRockMachineShield>(shield);
    leftWheel_ = eng::Ref<DaddyRockMachineWheel>(left);
    rightWheel_ = eng::Ref<DaddyRockMachineWheel>(right);
    frontWheel_ = eng::Ref<DaddyRockMachineWheel>(front);
    // The gun keeps upright whatever the cart's tilt.
    slotWeapon_ = mountSlot({.offsetY = -20, .rotationIndependent = true});
    slotDaddy_ = mountSlot({.offsetY = 4}, daddy);
    slotShield_ = mountSlot({}, shield);
    slotLeftWheel_ = mountSlot({.offsetX = -40}, left);
    slotRightWheel_ = mountSlot({.offsetX = 40}, right);
    slotFrontWheel_ = mountSlot({.offsetY = 32}, front);
    titleDelay_ = TITLE_DELAY;
    // The callback captures the puppet's ref and not this, so it stays harmless if the villain has
    // gone by then. The handle is kept so that destroy() can take the call off the clock.
    entryTalk_ = CustomRenderer::instance().gameClock().delayedCall(ENTRY_TALK_DELAY, [puppet = daddy_] {
        if (auto* d = puppet.get()) d->addRandomSpeak(entryTalks);
    });
    phases_.onEnter(Phase::Broken, [this] { breakDown(); });
    // Undoes what breakDown() opened: shield up, collisions off. The separate disableCollisions()
    // at the end of this method covers the time from construction on.
    phases_.onEnter(Phase::Driving, [this] {
        if (auto* s = shield_.get()) s->activate();
        disableCollisions();
    });
    phases_.onEnter(Phase::Dying, [this] {
        startDeathShow();
        deathPhases_.go(DeathPhase::Shock);
    });
    // Sets the mark to the full 4 s, so the first explosion comes as soon as any time has passed
    // in this phase.
    deathPhases_.onEnter(DeathPhase::Explosions, [this] { deathExplosionCount_ = EXPLOSION_DELAY; });
    deathPhases_.onEnter(DeathPhase::Over, [this] { endDeathShow(); });
    // While it drives nothing touches it: it cannot be hurt and is no target.
    disableCollisions();
}

// Captures the puppet's ref by value, so the returned function can outlive the cart and does
// nothing once the villain has gone.
std::function<void()> DaddyRockMachine::daddyIdle() const {
    return [puppet = daddy_] {
        if (auto* d = puppet.get()) d->idle();
    };
}

// Entries are null for wheels that have gone; callers must check each one.
std::array<DaddyRockMachineWheel*, 3> DaddyRockMachine::wheels() const {
    return {leftWheel_.get(), rightWheel_.get(), frontWheel_.get()};
}

// Null when the slot is not mounted yet, is empty, or holds a piece of another type.
DaddyRockMachineLaserGun* DaddyRockMachine::laserGun() const {
    if (!slotWeapon_ || !slotWeapon_->hasPiece()) return nullptr;
    return dynamic_cast<DaddyRockMachineLaserGun*>(slotWeapon_->attachedPiece());
}

DaddyRockMachine::Phase DaddyRockMachine::phase() const {
    return phases_.current();
}

// One beam more for each full third of life lost, clamped to 1 to 3. With 90 at most: life 61
// gives 0.97, so 1 beam; 60 gives 1, so 2; 30 gives 2, so 3; 0 would give 4 and is clamped to 3.
int DaddyRockMachine::beamsForLife() const {
    // Counted on the life lost, which is exact at the thresholds (60 and 30 of 90).
    const double lost = 3 * (maxLife() - life()) / maxLife();
    const int beams = 1 + static_cast<int>(std::floor(lost));
    return beams < 1 ? 1 : (beams > 3 ? 3 : beams);
}

void DaddyRockMachine::update(double dt) {
    Piece::update(dt);
    // Tested after the base's update, which may itself have ended the piece.
    if (killed()) return;
    if (!dead_) {
        if (!titleShown_) {
            titleDelay_ -= dt;
            if (titleDelay_ <= 0) {
                // Latched even when there is no current world, so the title is tried once and not
                // on every later frame.
                titleShown_ = true;
                if (auto* world = GameplayWorld::current()) world->startBossShow(TITLE, SUBTITLE);
            }
        }
        holdCamera();
        // Recounted before the phase step, so drive() gets this frame's speed and a cart with no
        // working wheel breaks down in the same frame. A wheel that has gone counts as broken.
        wheelCount_ = 0;
        for (auto* wheel : wheels()) wheelCount_ += wheel && wheel->isFunctioning() ? 1 : 0;
    }
    phases_.update(dt, [&](Phase phase) { step(phase, dt); });
}

void DaddyRockMachine::step(Phase phase, double dt) {
    switch (phase) {
        case Phase::Driving:
            if (wheelCount_ == 0)
                phases_.go(Phase::Broken);
            else
                drive(dt);
            break;
        case Phase::Broken:
            // Counted only while broken, so every breakdown lasts just over its delay.
            if (phases_.timeInPhase() > BROKEN_DELAY) {
                // The wheels must work again before Driving resumes: the next update recounts
                // them, and a count of zero would send the cart straight back to Broken.
                repair();
                phases_.go(Phase::Driving);
            }
            break;
        case Phase::Dying:
            // The inner phases get time only here, so the show's delays start with the death.
            deathPhases_.update(dt, [&](DeathPhase p) { deathStep(p, dt); });
            break;
    }
}

// Waits until the camera's y is less than the hold point, then pins it there on every update until
// death. With a stage height of 100 and the cart at y 500, the hold point is 480. The flag never
// goes back, so the camera is held even if it would drift past the point again.
void DaddyRockMachine::holdCamera() {
    auto* world = GameplayWorld::current();
    auto* camera = world ? world->cameraDirector() : nullptr;
    if (!camera) return;
    const double holdY = y() - CAMERA_HOLD_RATIO * StageSize::HEIGHT;
    if (camera->y() < holdY) isHoldingCamera_ = true;
    if (isHoldingCamera_) camera->setY(holdY);
}

// One frame of driving. All timers here stand still while the cart is broken and go on from the
// same value after the repair, so a shot due in 0.3 s is still due in 0.3 s.
void DaddyRockMachine::drive(double dt) {
    if (!storyTold_) {
        countToSpeakStory_ -= dt;
        if (countToSpeakStory_ <= 0) {
            storyTold_ = true;
            if (auto* d = daddy_.get()) d->addMultipleSpeak(storyTalk);
        }
    }
    if (dudeCount_ > 0) {
        dudeCount_ -= dt;
    } else {
        // The next one follows after 0.6 to 2.6 s; only the first wait is the fixed 2 s.
        dudeCount_ = DUDE_DELAY + DUDE_DELAY_RANDOM * eng::random01();
        sendDude();
    }
    // False until the first breakdown, which is what keeps the gun off the cart during the first
    // drive.
    if (brokenCount_ > 0) replaceWeapon(dt);
    // The warning comes once per volley, 2.5 s into the count. The flag keeps it from repeating
    // each frame until shootGun() clears it.
    if (timeSinceLastShot_ > SHOOT_DELAY - BEFORE_SHOT_WARNING && !hasPlayedBefore_) {
        SoundSystemProxy::playSound(SHOT_WARNING_SOUND);
        if (auto* d = daddy_.get()) d->recharge(daddyIdle());
        hasPlayedBefore_ = true;
    }
    if (timeSinceLastShot_ > SHOOT_DELAY) shootGun();
    timeSinceLastShot_ += dt;

    // Each working wheel adds 30 units a second downwards and half of that sideways: three wheels
    // give 90 and 45, one gives 30 and 15.
    const double speed = dt * wheelCount_ * DRIVING_SPEED_PER_WHEEL;
    setY(y() + speed);
    // The direction flips on the frame after a limit is reached or passed, so the cart may
    // overshoot 55 or 105 by up to one frame's step.
    if (x() <= LEFT_LIMIT) goingLeft_ = false;
    if (x() >= RIGHT_LIMIT) goingLeft_ = true;
    if (goingLeft_) {
        setX(x() - speed / 2);
        setInternalRotation(TILT);
    } else {
        setX(x() + speed / 2);
        setInternalRotation(-TILT);
    }
}

// Enters at a random x, 15 units below the lower edge of the view. Without a world the view's top
// is taken as 0.
void DaddyRockMachine::sendDude() {
    const double top = GameplayWorld::current() ? GameplayWorld::current()->cameraPosition().y : 0;
    auto dude =
        Thing::create<Dude>(StageSize::WIDTH * eng::random01(), top + StageSize::HEIGHT + DUDE_BELOW_VIEW);
    dude->run(0);
}

void DaddyRockMachine::shootGun() {
    // Both are reset together: the count starts anew and the next volley gets its own warning.
    timeSinceLastShot_ = 0;
    hasPlayedBefore_ = false;
    SoundSystemProxy::playSound(SHOT_SOUND);
    if (auto* d = daddy_.get()) d->shoot(daddyIdle());
    for (const double direction : SHOT_DIRECTIONS) {
        auto shot = Thing::create<ProjectileMediumPlasmaShot>(x() + SHOOT_X, y() + SHOOT_Y, direction);
        // The shots take the cart's own group.
        shot->setGroup(group());
    }
}

// A count of -1 means no replacement is under way. An empty slot starts the count at 0, and at 4 s
// the gun is attached and the count goes back to -1, ready for the next loss. Since only drive()
// calls this, a gun lost during a breakdown starts its count when driving resumes.
void DaddyRockMachine::replaceWeapon(double dt) {
    if (timeSinceWeaponWasBroken_ < 0 && !slotWeapon_->hasPiece()) timeSinceWeaponWasBroken_ = 0;
    if (timeSinceWeaponWasBroken_ >= 0) timeSinceWeaponWasBroken_ += dt;
    if (timeSinceWeaponWasBroken_ >= REPLACE_WEAPON_DELAY) {
        timeSinceWeaponWasBroken_ = -1;
        if (auto* d = daddy_.get()) d->replace(daddyIdle());
        // The beam count is fixed when the gun is built: a gun made at life 55 has 2 beams and
        // keeps them as life falls, until it is lost and replaced.
        slotWeapon_->attachPiece(Thing::create<DaddyRockMachineLaserGun>(beamsForLife()));
    }
}

void DaddyRockMachine::breakDown() {
    if (auto* s = shield_.get()) s->deactivate();
    // Exposed: it can be hurt, is a target and hurts on contact.
    enableCollisions();
    if (auto* d = daddy_.get()) {
        d->repair();
        // Drops what he was saying before the new line is added. His repair animation gets no
        // completion here; the laugh in repair() is what leads him back to idle.
        d->shutUp();
        d->addRandomSpeak(justBrokeTalks);
    }
    // Not a tally of breakdowns but a switch between the two waves: it runs 0, 2, 1, 2, 1, so odd
    // breakdowns send the first set and even ones the second. It never returns to 0, which drive()
    // relies on for the gun.
    if (brokenCount_ <= 1) {
        sendPizzas(true);
        brokenCount_ = 2;
    } else {
        sendPizzas(false);
        brokenCount_ = 1;
    }
}

// The first set is three walkers from each side. The second is two from each side plus four
// runners, two on each side at 60 and 80 above the cart.
void DaddyRockMachine::sendPizzas(bool firstSet) {
    const double W = StageSize::WIDTH;
    const double at = y() + PIZZA_BELOW;
    // Shares of the stage width: above 1 lies beyond the right edge, below 0 beyond the left. The
    // side distance is negative for those from the right, so both groups walk inwards.
    const std::vector<double> fromRight =
        firstSet ? std::vector<double>{1.1, 1.25, 1.4} : std::vector<double>{1.1, 1.25};
    const std::vector<double> fromLeft =
        firstSet ? std::vector<double>{-0.1, -0.25, -0.4} : std::vector<double>{-0.1, -0.25};
    for (const double ratio : fromRight)
        Thing::create<RobotoPizza>(RobotoPizza::Settings{.distance = 0, .distanceSide = -PIZZA_WALK})
            ->setPosition(ratio * W, at);
    for (const double ratio : fromLeft)
        Thing::create<RobotoPizza>(RobotoPizza::Settings{.distance = 0, .distanceSide = PIZZA_WALK})
            ->setPosition(ratio * W, at);
    if (firstSet) return;
    // The two x values mirror each other about the middle of the stage.
    const double leftX = -0.4 * W + RUNNER_INSET;
    const double rightX = 1.4 * W - RUNNER_INSET;
    for (const double above : {RUNNER_ABOVE_NEAR, RUNNER_ABOVE_FAR}) {
        Thing::create<RobotoPizzaRunner>()->setPosition(leftX, y() - above);
        Thing::create<RobotoPizzaRunner>()->setPosition(rightX, y() - above);
    }
}

void DaddyRockMachine::repair() {
    for (auto* wheel : wheels())
        if (wheel) wheel->setFunctioning(true);
    if (auto* d = daddy_.get()) {
        d->laugh(daddyIdle());
        d->shutUp();
        d->addRandomSpeak(justFixedTalks);
    }
}

// Refuses further hits once the death show has begun.
bool DaddyRockMachine::hit(double value, double chargeValue) {
    if (dead_) return false;
    return Piece::hit(value, chargeValue);
}

void DaddyRockMachine::die(bool /*reward*/) {
    // Latched at once: the clearing of the field at the show's start, and the base's update, call it again.
    if (dead_) return;
    dead_ = true;
    phases_.go(Phase::Dying);
}

// Runs with dead_ already set, which the field clearing below depends on. The steps that follow
// are timed by the phases from the update's dt, not by delayed calls.
void DaddyRockMachine::startDeathShow() {
    auto* world = GameplayWorld::current();
    if (world) world->stopGameClock();
    if (auto* d = daddy_.get()) d->changeSpeak(OUCH, OUCH_SEC_PER_LETTER, OUCH_DELAY);
    effectDistort(DEATH_DISTORT_FORCE, DEATH_DISTORT_TIME, EFFECT_DISTORT_SHAKE);
    disableCollisions();
    if (auto* signals = world ? world->globalSignals() : nullptr) signals->clearTheField();
    SoundSystemProxy::stopBGM(MUSIC_FADE);
    if (auto* d = daddy_.get()) d->rockDying();
}

// The delays add up to about 9 s: 1 of shaking, 3 of lights, 1 of pause and 4 of explosions.
void DaddyRockMachine::deathStep(DeathPhase phase, double dt) {
    const double time = deathPhases_.timeInPhase();
    switch (phase) {
        case DeathPhase::Shock:
            if (time >= SHOCK_DELAY) deathPhases_.go(DeathPhase::Lights);
            break;
        case DeathPhase::Lights:
            eachLightDelay_ -= dt;
            // The delay starts at 0, so the first pillar appears on the first frame of this phase
            // and the others at least 0.3 s apart, about ten in all.
            if (eachLightDelay_ < 0) {
                eachLightDelay_ = DEATH_ANIMATION_LIGHT_BEAM_INTERVAL;
                // The angle adds up, each pillar turning 20 to 65 further than the last, so
                // neighbours do not overlap in direction.
                eachLightRotationCount_ += LIGHT_TURN + LIGHT_TURN_RANDOM * eng::random01();
                VFX::make<VFXPillarOfLight>(
                    VFXPillarOfLight::Settings{.x = x(),
                                               .y = y(),
                                               .angle = eachLightRotationCount_,
                                               .master = eng::Ref<eng::GameObject>(ref()),
                                               .distance = LIGHT_DISTANCE * eng::random01()})
                    ->play();
            }
            if (time >= LIGHT_DELAY) deathPhases_.go(DeathPhase::Pause);
            break;
        case DeathPhase::Pause:
            if (time >= BETWEEN_DEATH_PHASES_DELAY) deathPhases_.go(DeathPhase::Explosions);
            break;
        case DeathPhase::Explosions: {
            // Each explosion comes once the time left falls below the mark, and the mark falls by a tenth:
            // gaps of 0.4 s shrinking by 10 %, never more than one a frame.
            const double left = EXPLOSION_DELAY - time;
            // The marks run 4, 3.6, 3.24, so explosions come just after 0, 0.4 and 0.76 s. The
            // mark stays above zero, so the frame that ends the phase also brings one.
            if (left < deathExplosionCount_) {
                ++deathExplosions_;
                deathExplosionCount_ *= EXPLOSION_GAP_FACTOR;
                if (Factories::vfxExplosionFactory) {
                    PoolObjectParams record;
                    // Spread over an area reaching one full width and height to each side of the
                    // cart's position.
                    record.x = x() - width() + 2 * width() * eng::random01();
                    record.y = y() - height() + 2 * height() * eng::random01();
                    record.group = EXPLOSION_GROUP;
                    Factories::vfxExplosionFactory->get(record);
                }
            }
            if (left <= 0) deathPhases_.go(DeathPhase::Over);
            break;
        }
        case DeathPhase::Over:
            break;
    }
}

// Goes to the base's death directly, because this class's own die() returns at once when dead_ is
// set.
void DaddyRockMachine::endDeathShow() {
    // The puppet dies first with the cart's reward (no points either way), then the cart.
    Piece::die(true);
    if (auto* world = GameplayWorld::current()) world->screenFlash(0xFFFFFF, DEATH_FLASH_TIME);
}

void DaddyRockMachine::destroy() {
    // Takes the entry talk off the clock before the base tears the piece down; the reset makes a
    // second destroy skip this.
    if (entryTalk_) CustomRenderer::instance().gameClock().remove(entryTalk_.get());
    entryTalk_.reset();
    Piece::destroy();
}

}  // namespace game
