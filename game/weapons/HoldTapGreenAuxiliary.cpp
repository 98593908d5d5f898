/*
 * Runs a turret fixed to a screen point, with a marker that is a world object of its own. Each
 * update turns the screen point into a world position from the camera and moves the marker there.
 * Each shot spends two leaves of the budget, and an empty budget flags the turret for removal,
 * while its destruction starts the marker's fade.
 */
#include "game/weapons/HoldTapGreenAuxiliary.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Sprite.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/factories/Factories.hpp"
#include "game/powers/projectiles/ProjectileGreenLeaf.hpp"

namespace game {

namespace {

std::shared_ptr<eng::Image> centred(const std::string& name) {
    auto image = FingerAssets::getImageOrClip(name);
    // With the pivot in the middle, the leaves spin in place and the base scales evenly about its
    // centre.
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    return image;
}

}  // namespace

HoldTapGreenAuxiliary::Marker::Marker()
    : eng::GameObject("green_tap_auxiliary_marker"),
      sprite_(std::make_shared<eng::Sprite>()),
      base_(centred("img_power_green_marker_base")),
      leaves_(centred("img_power_green_marker_leaves")) {
    setClassName("Marker");
    base_->setAlpha(BASE_ALPHA);
    sprite_->addChild(base_);
    sprite_->addChild(leaves_);
    setView(sprite_);
    setGroup(GROUP);
}

void HoldTapGreenAuxiliary::Marker::update(double dt) {
    eng::GameObject::update(dt);
    if (dead_) {
        // Spin falls by 4 pi a second from 4 pi while alpha falls by 1 a second, so a fully opaque
        // marker stops turning just as it vanishes.
        velocityRotation_ -= SPIN * dt;
        sprite_->setAlpha(sprite_->alpha() - dt);
        if (sprite_->alpha() <= 0) kill();
    }
    const double shimmer = SHIMMER_HIGH - SHIMMER_LOW;
    // Each axis draws its own factor between 0.95 and 1.05 on every update, so the base flickers
    // slightly out of round.
    base_->setScaleX(SHIMMER_LOW + eng::random01() * shimmer);
    base_->setScaleY(SHIMMER_LOW + eng::random01() * shimmer);
    leaves_->setRotation(leaves_->rotation() + velocityRotation_ * dt);
}

HoldTapGreenAuxiliary::HoldTapGreenAuxiliary(int numberOfProjectiles)
    : HoldWeapon(""), numberOfProjectiles_(numberOfProjectiles), marker_(std::make_shared<Marker>()) {
    setClassName("HoldTapGreenAuxiliary");
    generationsPerSecond = SHOTS_PER_SECOND;
    chargeTime = 0;
    setLevelLengthAmount(LEVEL_LENGTH);
    if (auto* world = GameplayWorld::current()) world->addObject(marker_);
}

void HoldTapGreenAuxiliary::update(double dt) {
    HoldWeapon::update(dt);
    auto* world = GameplayWorld::current();
    const Vector2D camera = world ? world->cameraPosition() : Vector2D{};
    // Recomputed on every step, so a scrolling camera cannot leave the turret behind: camera x 300
    // and screen x 50 give world x 350.
    setPosition(camera.x + xInScreen, camera.y + yInScreen);
    marker_->setPosition(x(), y());
}

void HoldTapGreenAuxiliary::generatePower() {
    // A variance of 10 gives an offset within 5 px either way.
    auto spread = [](double variance) { return variance != 0 ? variance * (eng::random01() - 0.5) : 0.0; };
    const double px = x() + spread(xVariance);
    const double py = y() + spread(yVariance);
    shoot(px, py, LEAF_AMPLITUDE);
    shoot(px, py, -LEAF_AMPLITUDE);
    // Leaves go in whole pairs, so a budget of 5 runs 3, 1, -1 and yields six leaves.
    if (numberOfProjectiles_ <= 0) kill();
}

void HoldTapGreenAuxiliary::shoot(double px, double py, double amplitude, double frequence) {
    if (Factories::greenShotFactory) {
        PoolObjectParams record;
        record.x = px;
        record.y = py;
        record.direction = 180;
        record.xAmplitude = amplitude;
        record.sinFrequence = frequence;
        record.speed = LEAF_SPEED;
        record.targeted = false;
        // Its hits feed nothing to the tap meter.
        if (auto leaf = Factories::greenShotFactory->getAs<ProjectileGreenLeaf>(record))
            leaf->chargePerHit = 0;
    }
    // Counts down even when there is no leaf pool, so the turret still comes to its end.
    --numberOfProjectiles_;
}

void HoldTapGreenAuxiliary::destroy() {
    // The marker has its own update, so it can finish fading after the turret is gone.
    marker_->die();
    HoldWeapon::destroy();
}

}  // namespace game
