/*
 * Each update runs the Piece logic, settles the target, then adds the frame time to a shot timer
 * and fires when a shot is due. The target sits in one eng::Ref, and shoot() checks it again
 * before aiming.
 */
#include "game/enemies/pieces/weapons/RobotoPizzaGun.hpp"

#include <cmath>
#include <numbers>

#include "engine/display/Image.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/enemies/pieces/weapons/Gun.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"

namespace game {

RobotoPizzaGun::RobotoPizzaGun(Key key) : Piece(key, "robotoPizzaGun") {}

void RobotoPizzaGun::initThing() {
    Piece::initThing();
    setPeName("pe_roboto_pizza_gun");
    shootingMode = SHOOT_CONSTANT;
    shootsPerSecond = SHOOTS_PER_SECOND;
    setPointsForKill(0);
    setLifePoints(1);
}

void RobotoPizzaGun::initViews() {
    addView(FingerAssets::getImageOrClip("img_roboto_pizza_gun", FPS));
}

void RobotoPizzaGun::afterConstruct() {
    Piece::afterConstruct();
    if (auto* world = GameplayWorld::current()) setSeekTarget(world->finger());
}

void RobotoPizzaGun::setSeekTarget(Thing* target) {
    seekTarget_ = target ? eng::Ref<Thing>(target->ref()) : eng::Ref<Thing>();
}

void RobotoPizzaGun::update(double dt) {
    Piece::update(dt);
    auto* world = GameplayWorld::current();
    if (auto* finger = world ? world->finger() : nullptr; finger && finger->isActive()) setSeekTarget(finger);
    // Only an invalid target is replaced, so a townsperson once chosen is kept from frame to
    // frame.
    if (!Gun::isValidTarget(seekTarget())) setSeekTarget(Gun::randomTownspersonInView());
    updateShootingLogic(dt);
}

void RobotoPizzaGun::updateShootingLogic(double dt) {
    timeSinceLastShot_ += dt;
    auto* world = GameplayWorld::current();
    if (shootingMode == SHOOT_DISABLED || !world || !world->isInCamera(x(), y(), SHOOTING_MARGIN)) return;
    // At 0.75 shots per second the timer must reach 1 / 0.75, about 1.33 s. It also runs while the
    // gun is off camera, so a gun coming into range can fire at once.
    if (shootingMode == SHOOT_CONSTANT && timeSinceLastShot_ >= 1 / shootsPerSecond) {
        shoot();
        timeSinceLastShot_ = 0;
    }
}

void RobotoPizzaGun::shoot() {
    const Thing* target = seekTarget();
    if (!Gun::isValidTarget(target)) return;
    // Directions count 0 as down and 90 as left. A target straight below gives atan2(-d, 0) = -90,
    // plus 90 = 0; one straight to the left gives 0 + 90 = 90.
    const double direction = std::atan2(y() - target->y(), x() - target->x()) * 180 / std::numbers::pi + 90;
    ProjectileSmallPlasmaShot::fire(x(), y(), direction);
}

}  // namespace game
