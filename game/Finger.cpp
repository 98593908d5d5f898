/*
 * Runs the player's avatar: a small circle that follows a screen point, carries a hold and a tap
 * weapon and loses one life per hit. update is the centre: it turns screenPos into a world
 * position, places the trail and weapons there, and runs down hitTimeCount_ while hittingThings_
 * has entries, calling hit when it drops below zero. enterScreen switches collisions on and
 * decides from what lies under the point whether the weapons may work; leaveScreen switches
 * collisions off and refills the hit timer. Calls to the world are skipped when there is no
 * current one.
 */
#include "game/Finger.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundInstance.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Space.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/SafeGroundTile.hpp"
#include "game/items/ItemHoldLevelUp.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/weapons/HoldWeapon.hpp"
#include "game/weapons/TapWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

namespace {
GameplayWorld* world() {
    return GameplayWorld::current();
}
}  // namespace

Finger::Finger(Key key, int numLives, std::shared_ptr<HoldWeapon> holdWeapon,
               std::shared_ptr<TapWeapon> tapWeapon)
    : Thing(key, "finger"),
      holdWeapon_(std::move(holdWeapon)),
      tapWeapon_(std::move(tapWeapon)),
      numLives_(numLives) {}

void Finger::initThing() {
    Thing::initThing();
    hittingThings_.clear();
    dead_ = false;
    setLife(numLives_);
    setMaxLife(MAX_LIFE);
}

void Finger::initCollisionInfo() {
    addCollisionGroup(CollisionGroups::FINGER);
    // Pieces are in the mask as well, so that enemy contacts reach the avatar under the two-way rule.
    addCollisionMask(CollisionGroups::PIECE);
    addCollisionMask(CollisionGroups::POWER_ENEMY);
    addCollisionMask(CollisionGroups::ALTAR);
    addCollisionMask(CollisionGroups::ADORNMENT);
}

void Finger::createShape() {
    // The touch point sits at the top of the circle.
    addCircleShape(3, {0, 3});
}

void Finger::createConstraint() {
    Thing::createConstraint();
    disableCollisions();
}

void Finger::afterConstruct() {
    screenPos = {0, 0};
    if (auto* w = world()) {
        if (holdWeapon_) w->addWeapon(holdWeapon_);
        if (tapWeapon_) w->addWeapon(tapWeapon_);
        vfxOverMovingGround_ = w->makeFingerTrail(false);
        vfxOverMovingWater_ = w->makeFingerTrail(true);
    } else {
        vfxOverMovingGround_ = std::make_shared<FingerTrail>("sfx_finger_move_ground", 6);
        vfxOverMovingWater_ = std::make_shared<FingerTrail>("sfx_finger_move_water", 7);
    }
    vfxOverMoving_ = vfxOverMovingGround_;
    setIsMoving(false);
    // The avatar leaves the world past the view's edge instead of being removed.
    setOutOfScreenDestructionEnabledWhenEnterScreen(false);
    setOutOfScreenDestroyEnabled(false);
}

// Asks the physics space with the avatar's own collision filter, so only kinds it can collide with
// are found. Its own body and bodies without a Thing are left out, and with no world or space the
// list is empty.
std::vector<Thing*> Finger::thingsUnderPoint() const {
    std::vector<Thing*> found;
    auto* w = world();
    auto space = w ? w->space() : nullptr;
    if (!space) return found;
    for (eng::Body* b :
         space->pointQuery({static_cast<float>(x()), static_cast<float>(y())}, getCollisionFilter())) {
        if (b == body()) continue;
        if (auto* t = static_cast<Thing*>(b->userData())) found.push_back(t);
    }
    return found;
}

bool Finger::isClearSingle(const std::vector<Thing*>& found) {
    if (found.size() != 1) return false;
    const Thing* t = found.front();
    return dynamic_cast<const SafeGroundTile*>(t) != nullptr || t->isClearPlatform();
}

// True for an empty list too, as all_of finds nothing against it; enterScreen tests for a missing
// tile before it gets here.
bool Finger::onlySafeGround(const std::vector<Thing*>& found) {
    return std::all_of(found.begin(), found.end(),
                       [](const Thing* t) { return dynamic_cast<const SafeGroundTile*>(t) != nullptr; });
}

void Finger::enterScreen() {
    const auto found = thingsUnderPoint();
    enableCollisions();
    if (auto* w = world())
        if (auto* signals = w->globalSignals()) signals->fingerEnterScreenSignal.dispatch();
    const bool anyTile = std::any_of(found.begin(), found.end(), [](const Thing* t) {
        return dynamic_cast<const SafeGroundTile*>(t) != nullptr;
    });
    // On safe ground the weapons work over nothing or over one clear object. Off it, no tile means
    // the leave effect and no weapons, and only tiles means weapons. A tile mixed with something
    // else, like an obstacle on safe ground, falls to the last branch, which disables both.
    if (groundIsSafe && (found.empty() || isClearSingle(found))) {
        enableTap();
        enableHold();
    } else if (!groundIsSafe && !anyTile) {
        if (auto* w = world()) w->leaveSafeGroundEffect(*this);
        disableTap();
        disableHold();
    } else if (!groundIsSafe && onlySafeGround(found)) {
        enableTap();
        enableHold();
    } else {
        disableTap();
        disableHold();
    }
}

void Finger::leaveScreen() {
    // A full timer means the next contact gets the whole IMMUNE_TIME before it hurts, less the
    // offset given to beginHit.
    hitTimeCount_ = IMMUNE_TIME;
    stopHoldingPower();
    disableCollisions();
    setIsMoving(false);
}

void Finger::tap() {
    if (!tapEnabled_) return;
    disableCollisions();
    const auto found = thingsUnderPoint();
    // The tap goes either to the weapon or to the objects under the point. On safe ground one
    // obstacle beside a clear platform already makes two entries, so both get onTap and nothing
    // fires.
    const bool fire = groundIsSafe ? (found.empty() || isClearSingle(found)) : onlySafeGround(found);
    if (!fire) {
        for (Thing* t : found) t->onTap();
        return;
    }
    if (tapWeapon_ && tapWeapon_->tap() && Factories::vfxTapFeedbackFactory) {
        PoolObjectParams record;
        record.x = x();
        record.y = y();
        record.color = tapWeapon_->itemColor();
        record.group = 12;
        Factories::vfxTapFeedbackFactory->get(record);
    }
}

void Finger::beginHit(Thing& thing, double initialTimeOffsetRatio) {
    // The ratio takes a share off the wait before the first hit: from a full timer 0.5 leaves half
    // of IMMUNE_TIME, and 1 leaves 0, so the next update with time passed hits.
    hitTimeCount_ -= IMMUNE_TIME * initialTimeOffsetRatio;
    hittingThings_.push_back(thing.ref());
}

void Finger::endHit(Thing& thing) {
    auto it = std::find_if(hittingThings_.begin(), hittingThings_.end(),
                           [&](const eng::Ref<Thing>& r) { return r.get() == &thing; });
    // Erases a single entry, so an object that began two contacts stays listed until the second
    // one ends.
    if (it != hittingThings_.end()) hittingThings_.erase(it);
    dropGoneContacts();
}

void Finger::dropGoneContacts() {
    // An object removed (or back in its pool) reads as gone before its contacts end: it cannot hurt.
    std::erase_if(hittingThings_, [](const eng::Ref<Thing>& r) { return !r.alive(); });
}

bool Finger::hit(double value, double chargeValue) {
    // Each entry is taken off before its object reacts, and the list is read anew each pass, so a
    // reaction that ends contacts cannot upset the loop.
    while (!hittingThings_.empty()) {
        auto last = hittingThings_.back();
        hittingThings_.pop_back();
        if (auto* t = last.get()) t->reactToHit();
    }
    // The base hit is reached only through damageFinger: calling it here would count the life twice.
    const bool result = isActive() ? damageFinger(value, chargeValue) : false;
    leaveScreen();
    return result;
}

bool Finger::damageFinger(double /*value*/, double chargeValue) {
    auto* w = world();
    // After a win a rocket still in flight must not cost a life or play the lose drama over the results.
    if (w && !w->isRegularGameplay()) return false;
    if (invincibilityTime > 0) {
        if (invincibilityFeedback_) invincibilityFeedback_->shineInvincibility();
        return false;
    }
    if (w) {
        w->dontScoreFromBuffer();
        w->screenFlash(HURT_FLASH_COLOR);
        w->freezeScreen(HIT_FREEZE);
    }
    leaveScreen();
    if (!invincibilityFeedback_) {
        invincibilityTime = INVINCIBILITY_DELAY;
        invincibilityFeedback_ =
            w ? w->makeInvincibilityFeedback() : std::make_shared<InvincibilityFeedback>();
        invincibilityFeedback_->setInvincibilityDurationRatio(1);
    }
    // life() is read before Thing::hit below takes the life, so the hurt drama plays with 2 lives
    // left but not with the last one.
    if (life() > 1 && w) w->dramaHurt();
    // Exactly one life, whatever the value.
    return Thing::hit(1, chargeValue);
}

void Finger::update(double dt) {
    Thing::update(dt);
    auto* w = world();
    if (w) w->displayFingerHealth(static_cast<int>(life()));
    if (invincibilityTime > 0) {
        invincibilityTime -= dt;
        if (invincibilityFeedback_) {
            invincibilityFeedback_->setInvincibilityDurationRatio(invincibilityTime / INVINCIBILITY_DELAY);
            // The feedback ends itself at 0 or less; the avatar lets go of it then, so the next lost life
            // makes a new one.
            if (invincibilityFeedback_->killed() || invincibilityTime <= 0) invincibilityFeedback_.reset();
        }
    }
    dropGoneContacts();
    if (!hittingThings_.empty()) {
        // Contact runs the timer down at full speed and freedom refills it at a quarter of that:
        // 0.4 s of touching takes 1.6 s to recover, up to IMMUNE_TIME. Leaving briefly therefore
        // does not reset the wait.
        hitTimeCount_ -= dt;
        if (hitTimeCount_ < 0) hit(1, 0);
    } else {
        hitTimeCount_ = std::min(IMMUNE_TIME, hitTimeCount_ + 0.25 * dt);
    }
    // Converted anew each frame, so a scrolling camera carries the avatar along even when
    // screenPos does not change.
    const Vector2D point = w ? w->screenToWorld(screenPos.x, screenPos.y) : screenPos;
    Thing::setPosition(point.x, point.y);
    // Distance covered since the last update, not divided by dt, so the before-coordinates must be
    // stored after this line.
    speed = Vector2D::distanceBetweenPairOfNumbers(xBefore, yBefore, x(), y());
    // Volume rises with speed toward 1: a speed of 0 gives silence, 4 gives about 0.63 and 12
    // about 0.95.
    if (vfxOverMoving_ && vfxOverMoving_->soundInstance() && vfxOverMoving_->soundInstance()->isPlaying())
        vfxOverMoving_->soundInstance()->setVolume(1 - std::exp(-speed / 4));
    xBefore = x();
    yBefore = y();
    // setIsMoving(true) zeroes this count, so standing still must last timeToStopMoving before the
    // trail is stopped here, not just one frame.
    timeSinceMoved += dt;
    if (speed > 0)
        setIsMoving(true);
    else if (timeSinceMoved >= timeToStopMoving)
        setIsMoving(false);
    if (vfxOverMoving_) vfxOverMoving_->setPosition(x(), y());
    if (holdWeapon_) {
        placeWeapon(*holdWeapon_);
        if (w)
            w->updateWeaponMeter(0, holdWeapon_->itemColor(), holdWeapon_->weaponLevel(),
                                 holdWeapon_->level(), holdWeapon_->meterValue());
    } else if (w) {
        w->disableMeter(0);
    }
    if (tapWeapon_) {
        placeWeapon(*tapWeapon_);
        if (w)
            w->updateWeaponMeter(1, tapWeapon_->itemColor(), tapWeapon_->weaponLevel(), tapWeapon_->level(),
                                 tapWeapon_->meterValue());
    } else if (w) {
        w->disableMeter(1);
    }
    if (w && !w->isInCamera(x(), y(), LEAVE_MARGIN)) leaveScreen();
}

void Finger::placeWeapon(Weapon& weapon) {
    // The qualified name calls GameObject's own version and skips any override further down.
    weapon.eng::GameObject::setPosition(x(), y());
}

void Finger::die(bool /*reward*/) {
    // The lose drama and the death report run once per set-up: dead_ stays set until initThing
    // clears it.
    if (dead_) return;
    dead_ = true;
    leaveScreen();
    SoundSystemProxy::stopBGM(3);
    if (auto* w = world()) {
        w->dramaLose();
        w->handleFingerDeath();
    }
}

void Finger::destroy() {
    if (vfxOverMoving_) vfxOverMoving_->die();
    if (holdWeapon_) holdWeapon_->kill();
    if (tapWeapon_) tapWeapon_->kill();
    Thing::destroy();
}

void Finger::enableHold() {
    // The flag goes first, as both startHoldingPower and setIsMoving test holdEnabled_ before they
    // start anything.
    holdEnabled_ = true;
    startHoldingPower();
    setIsMoving(true);
}

void Finger::disableHold() {
    holdEnabled_ = false;
    stopHoldingPower();
    setIsMoving(false);
}

void Finger::heal(double amount) {
    setLife(std::min(MAX_LIFE, life() + amount));
    if (auto* w = world()) w->displayFingerHealth(static_cast<int>(life()));
}

void Finger::chargeTap(double amount) {
    if (tapWeapon_) tapWeapon_->augmentForce(amount);
}

void Finger::receiveItem(const std::shared_ptr<IItem>& item) {
    auto* w = world();
    if (w) w->screenFlash();
    SoundSystemProxy::playSound("sfx_receive_item");
    const Vector2D cam = w ? w->cameraPosition() : Vector2D{};
    const double mx = cam.x + 80;
    const double my = cam.y + 50;
    auto message = [&](const char* text, double duration = MESSAGE_DURATION) {
        if (w) w->showMessage(mx, my, text, MESSAGE_COLOR, duration);
    };
    if (std::dynamic_pointer_cast<ItemHoldLevelUp>(item)) {
        message("HOLD WEAPON POWER UP", ItemHoldLevelUp::MESSAGE_DURATION);
        if (holdWeapon_) holdWeapon_->levelUp();
        return;
    }
    if (auto tap = std::dynamic_pointer_cast<TapWeapon>(item)) {
        const bool had = tapWeapon_ != nullptr;
        if (had) tapWeapon_->kill();
        tapWeapon_ = tap;
        if (w) w->addWeapon(tapWeapon_);
        message(had ? "SWITCHED TAP AMMO" : "ACQUIRED TAP AMMO!");
        placeWeapon(*tapWeapon_);
        if (w) w->powerUpAcquired(1, x(), y(), tapWeapon_->itemColor());
        return;
    }
    auto hold = std::dynamic_pointer_cast<HoldWeapon>(item);
    if (!hold) return;
    if (!holdWeapon_) {
        holdWeapon_ = hold;
        if (w) w->addWeapon(holdWeapon_);
        message("ACQUIRED HOLD WEAPON!");
    } else if (hold->name() == holdWeapon_->name()) {
        // The same weapon again counts as a level-up: the one in hand stays and the received
        // object is not kept here.
        holdWeapon_->levelUp();
    } else {
        // The local copy keeps the old weapon alive while its level is carried over: an old weapon
        // at level 3 makes the loop run twice. It is killed only after that.
        auto old = holdWeapon_;
        holdWeapon_ = hold;
        if (w) w->addWeapon(holdWeapon_);
        for (int i = 1; i < old->weaponLevel(); ++i) holdWeapon_->levelUp();
        old->kill();
        message("SWITCHED HOLD WEAPON!");
    }
    placeWeapon(*holdWeapon_);
    Factories::disposeWeaponFactories();
    if (w) w->powerUpAcquired(0, x(), y(), holdWeapon_->itemColor());
}

void Finger::onHurtVFX(double /*damage*/) {
    auto* w = world();
    if (!w) return;
    const Vector2D cam = w->cameraPosition();
    w->showFingerHurt(cam.x + StageSize::WIDTH / 2, cam.y + StageSize::HEIGHT / 2);
}

void Finger::setIsMoving(bool moving) {
    isMoving_ = moving;
    if (moving) {
        timeSinceMoved = 0;
        // update may call this every frame; trailRunning_ keeps the trail from being started again
        // while it plays. Without hold enabled, moving starts no trail.
        if (!trailRunning_ && isActive() && holdEnabled_ && vfxOverMoving_) {
            vfxOverMoving_->play();
            trailRunning_ = true;
        }
    } else if (trailRunning_) {
        if (vfxOverMoving_) vfxOverMoving_->stop();
        trailRunning_ = false;
    }
}

void Finger::startHoldingPower() {
    if (holdWeapon_ && holdEnabled_ && isActive()) holdWeapon_->startHold();
}

void Finger::stopHoldingPower() {
    if (holdWeapon_) holdWeapon_->stopHold();
}

void Finger::switchTrail(const std::shared_ptr<FingerTrail>& next) {
    if (next == vfxOverMoving_) return;
    if (trailRunning_) {
        if (vfxOverMoving_) vfxOverMoving_->stop();
        vfxOverMoving_ = next;
        if (vfxOverMoving_) vfxOverMoving_->play();
    } else {
        vfxOverMoving_ = next;
    }
}

void Finger::onWet() {
    switchTrail(vfxOverMovingWater_);
}
void Finger::onDry() {
    switchTrail(vfxOverMovingGround_);
}

void Finger::enteringSafeTerrain() {
    ++touchingSafeGroundsCounter_;
}

void Finger::leavingSafeTerrain() {
    --touchingSafeGroundsCounter_;
    // Tiles can overlap, so the effect waits for the last one: from 2, leaving one gives 1 and
    // does nothing. A count below 0 is brought back to 0.
    if (touchingSafeGroundsCounter_ <= 0) {
        touchingSafeGroundsCounter_ = 0;
        // A tile torn down with the state (the avatar already gone from it) costs nothing.
        if (isActive() && !groundIsSafe && state())
            if (auto* w = world()) w->leaveSafeGroundEffect(*this);
    }
}

}  // namespace game
