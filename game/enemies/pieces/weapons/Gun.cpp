/*
 * Turns a gun and fires its shots, in that order within each update. The movement step steers by
 * the current mode and records in aimIsOnTarget_ whether the aim was close enough; the shooting
 * step reads that flag together with the view test and the time since the last shot. A shot then
 * takes its point and direction from the offset assistant, which is refreshed just before firing.
 */
#include "game/enemies/pieces/weapons/Gun.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/framework/State.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/adornments/people/Dude.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"

namespace game {

namespace {

double degreesOf(double dy, double dx) {
    return std::atan2(dy, dx) * 180 / std::numbers::pi;
}

}  // namespace

// The offsets arrive y first but go to the assistant x first. Its start angle of 0 makes shots
// leave along the gun's own rotation.
Gun::Gun(Key key, std::string peName, std::string textureName, double yShootingOffset, double xShootingOffset)
    : Piece(key, "gun"),
      offsetAssist_(*this, xShootingOffset, yShootingOffset, 0),
      peBodyName_(peName.empty() ? DEFAULT_BODY : std::move(peName)),
      textureName_(textureName.empty() ? DEFAULT_TEXTURE : std::move(textureName)) {}

void Gun::initThing() {
    Piece::initThing();
    setPointsForKill(POINTS);
    setPeName(peBodyName_);
    movementMode_ = MOVEMENT_SEEK_TARGET;
    shootingMode_ = SHOOT_ON_TARGET;
    rotationSpeed = ROTATION_SPEED;
    shootsPerSecond = SHOOTS_PER_SECOND;
    targetTolerance = TARGET_TOLERANCE;
}

void Gun::initViews() {
    addView(FingerAssets::getImageOrClip(textureName_, FPS));
}

void Gun::afterConstruct() {
    Piece::afterConstruct();
    if (auto* world = GameplayWorld::current()) setSeekTarget(world->finger());
}

void Gun::setSeekTarget(Thing* target) {
    seekTarget_ = target ? eng::Ref<Thing>(target->ref()) : eng::Ref<Thing>();
}

void Gun::setRotationToKeep(double degrees) {
    rotationToKeep_ = std::fmod(degrees, 360.0);
}

double Gun::angleDifference(double current, double wanted) {
    // Current 10 against wanted 350 gives -340, corrected to 20: positive, so the caller lowers
    // the rotation through 0 instead of climbing 340 degrees.
    double d = current - wanted;
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return d;
}

bool Gun::isValidTarget(const Thing* target) {
    return target && !target->killed() && target->isActive();
}

Thing* Gun::randomTownspersonInView() {
    auto* world = GameplayWorld::current();
    if (!world) return nullptr;
    // Guns ask every frame: counted and picked in place rather than gathered into a list.
    const eng::State& objects = world->objectState();
    std::size_t count = 0;
    objects.forEach<Dude>([&count](Dude&) { ++count; });
    if (count == 0) return nullptr;
    const std::size_t pick = eng::randomIndex(count);
    Dude* chosen = nullptr;
    std::size_t at = 0;
    // This pass must visit the same townspeople as the count above, or the drawn index could match
    // no one.
    objects.forEach<Dude>([&](Dude& dude) {
        if (at++ == pick) chosen = &dude;
    });
    return chosen && world->isInCamera(chosen->x(), chosen->y(), 0) ? chosen : nullptr;
}

void Gun::update(double dt) {
    Piece::update(dt);
    updateMovementLogic(dt);
    updateShootingLogic(dt);
}

void Gun::updateMovementLogic(double dt) {
    // fmod keeps the sign, so 370 becomes 10 and -370 becomes -10.
    setRotation(std::fmod(rotation(), 360.0));
    setInternalRotation(std::fmod(internalRotation(), 360.0));
    const double turn = rotationSpeed * dt;
    bool measured = false;
    double d = 0;
    switch (movementMode_) {
        case MOVEMENT_KEEP_INTERNAL_ROTATION:
            d = angleDifference(internalRotation(), rotationToKeep_);
            measured = true;
            if (d > targetTolerance)
                setInternalRotation(internalRotation() - turn);
            else if (d < -targetTolerance)
                setInternalRotation(internalRotation() + turn);
            break;
        case MOVEMENT_KEEP_WORLD_ROTATION:
            d = angleDifference(rotation(), rotationToKeep_);
            measured = true;
            if (d > targetTolerance)
                setRotation(rotation() - turn);
            else if (d < -targetTolerance)
                setRotation(rotation() + turn);
            break;
        case MOVEMENT_SEEK_TARGET: {
            auto* world = GameplayWorld::current();
            // Repeated every frame, so an active avatar takes the aim back from a townsperson.
            if (auto* finger = world ? world->finger() : nullptr; finger && finger->isActive())
                setSeekTarget(finger);
            const Thing* target = seekTarget();
            if (isValidTarget(target)) {
                // Pointing at the target means rotation - 90 equals the angle from the target to the gun.
                const double wanted = degreesOf(y() - target->y(), x() - target->x());
                // With the target level with the gun and to its right, wanted is 180. At rotation
                // 0 the difference is -90 - 180 = -270, corrected to 90, so the gun turns down
                // towards -90, where the difference is 0.
                d = angleDifference(rotation() - 90, wanted);
                measured = true;
                if (d > 0)
                    setRotation(rotation() - turn);
                else if (d < 0)
                    setRotation(rotation() + turn);
            } else {
                // The new target is first aimed at in the next update; nothing was measured in
                // this one, so an on-target gun holds its fire.
                setSeekTarget(randomTownspersonInView());
            }
            break;
        }
        case MOVEMENT_ROTATE_LEFT:
            setRotation(rotation() - turn);
            break;
        case MOVEMENT_ROTATE_RIGHT:
            setRotation(rotation() + turn);
            break;
        default:
            break;
    }
    // Uses the difference from before this frame's turn. The two keep modes measure against the
    // kept angle yet still need a valid target, and the rotate modes measure nothing, so with them
    // SHOOT_ON_TARGET never fires.
    aimIsOnTarget_ = measured && std::abs(d) < targetTolerance && isValidTarget(seekTarget());
}

void Gun::updateShootingLogic(double dt) {
    // Counts even while the gun is disabled or out of view, so it may fire as soon as it is
    // allowed to.
    timeSinceLastShot_ += dt;
    auto* world = GameplayWorld::current();
    if (shootingMode_ == SHOOT_DISABLED || !world || !world->isInCamera(x(), y(), SHOOTING_MARGIN)) return;
    const bool wantsToFire =
        shootingMode_ == SHOOT_CONSTANT || (shootingMode_ == SHOOT_ON_TARGET && aimIsOnTarget_);
    // At the default 0.75 shots per second the wait is about 1.33 s.
    if (wantsToFire && timeSinceLastShot_ >= 1 / shootsPerSecond) {
        shoot();
        timeSinceLastShot_ = 0;
    }
}

void Gun::shoot() {
    // The assistant keeps the values of its last update, so without this the shot would leave from
    // an outdated muzzle position.
    offsetAssist_.update();
    ProjectileSmallPlasmaShot::fire(offsetAssist_.x(), offsetAssist_.y(), offsetAssist_.direction());
}

}  // namespace game
