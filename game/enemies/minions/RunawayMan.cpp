/*
 * Runs an enemy that glides in along the middle of the screen, then sways and bobs there while it
 * shoots and, if generating is set, drops obstacles. Separate countdowns in update() trigger
 * shoot() and generateObstacle(), and each is refilled with a random part. A shot occupies the
 * ammo slot until it is destroyed, which also brings the normal view back. Death only sets a flag:
 * update() then flies the enemy off the top and kills it there.
 */
#include "game/enemies/minions/RunawayMan.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/CameraDirector.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Shadow.hpp"
#include "game/StageSize.hpp"
#include "game/adornments/AdornTree.hpp"
#include "game/enemies/minions/LaserVase.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/enemies/pieces/weapons/SpiritAttack.hpp"

namespace game {

namespace {

// Gives 0 when there is no world, no camera director, or the world is being left.
double cameraVelocityY() {
    auto* world = GameplayWorld::current();
    auto* camera = world && !world->isLeaving() ? world->cameraDirector() : nullptr;
    return camera ? camera->velocity.y : 0;
}

}  // namespace

RunawayMan::RunawayMan(Key key) : RunawayMan(key, Settings{}) {}

// The countdown starts at the full delay, so the first obstacle takes the longest possible wait.
RunawayMan::RunawayMan(Key key, Settings settings)
    : Piece(key, "runawayMan"),
      generatingDelay_(settings.generatingTimeMax),
      generatingCount_(settings.generatingTimeMax),
      generatingType_(settings.type),
      dropMaker_(std::move(settings.dropMaker)) {
    setSize(30, 45);
    setLifePoints(settings.maxLife);
}

void RunawayMan::initThing() {
    Piece::initThing();
    setPeName("pe_daddy_flying_saucer_runaway");
    setGroup(GROUP);
}

void RunawayMan::initViews() {
    Piece::initViews();
    viewIDNormal_ = addView(FingerAssets::getImageOrClip("img_daddy_flying_saucer_runaway_normal", 12, true));
    viewIDShooting_ =
        addView(FingerAssets::getImageOrClip("img_daddy_flying_saucer_runaway_shooting", 12, true));
}

void RunawayMan::afterConstruct() {
    Piece::afterConstruct();
    effectDistort(0.5, 1);
    ammo_ = mountSlot();
    if (auto s = enableShadow("img_daddy_flying_saucer_runaway_normal0000"))
        s->setObjectDistFromGround(SHADOW_HEIGHT);
    setGroup(GROUP);
}

void RunawayMan::initialize(const eng::Params* params) {
    Piece::initialize(params);
    xMovementCount_ = 0;
    yMovementCount_ = 0;
    setScorePoints(POINTS);
    rechargeShoot();
}

Piece* RunawayMan::ammo() const {
    return ammo_ && ammo_->hasPiece() ? ammo_->attachedPiece() : nullptr;
}

// An attached attack takes the same damage, but with a charge of 0, so one tap is not charged
// twice.
bool RunawayMan::hit(double value, double chargeValue) {
    if (auto* attack = ammo()) attack->hit(value, 0);
    return Piece::hit(value, chargeValue);
}

// Scores and signals once, and later calls do nothing. The object stays in play, because the
// removal waits until update() has flown it out of view.
void RunawayMan::die(bool reward) {
    if (dead_) return;
    dead_ = true;
    if (reward) score();
    signalDead().dispatch();
}

void RunawayMan::rechargeShoot() {
    shootCount_ = SHOOT_DELAY + SHOOT_RANDOM_TIME * eng::random01();
}

void RunawayMan::changeToNormal() {
    changeView(viewIDNormal_);
}

void RunawayMan::shoot() {
    // One attack at a time. update() restarts the countdown even when this returns early, so a
    // blocked shot is skipped rather than queued.
    if (ammo()) return;
    auto self = std::static_pointer_cast<Piece>(ref().lock());
    auto attack = Thing::create<SpiritAttack>(self, SPIRIT_CANCEL_DAMAGE, SPIRIT_DELAY);
    ammo_->attachPiece(attack);
    changeView(viewIDShooting_);
    // The handler captures a bare this, so the event also gets a weak guard on the enemy, which
    // does not keep it alive.
    std::weak_ptr<const void> guard = self;
    attack->addDestroyEvent(guard, [this] { changeToNormal(); });
}

void RunawayMan::update(double dt) {
    Piece::update(dt);
    const double w = StageSize::WIDTH;
    if (dead_) {
        // Gone only when it is more than its own height above the screen's top edge.
        if (screenY() < -height()) {
            kill();
        } else {
            setScreenY(screenY() - FLEE_SPEED * dt + cameraVelocityY() * dt);
        }
        return;
    }
    if (centralPositionCount_ < TIME_TO_GET_TO_CENTRAL_POSITION) {
        centralPositionCount_ += dt;
        // Capped so that f ends at exactly 1 and the entry stops right on the final height.
        if (centralPositionCount_ > TIME_TO_GET_TO_CENTRAL_POSITION)
            centralPositionCount_ = TIME_TO_GET_TO_CENTRAL_POSITION;
        const double f = centralPositionCount_ / TIME_TO_GET_TO_CENTRAL_POSITION;
        setScreenPosition(w / 2, INITIAL_CENTRAL_POSITION * (1 - f) + FINAL_CENTRAL_POSITION * f);
    } else {
        // A full sway takes 8 s and a full bob 2 s. Both counts start at 0, where the sine is 0,
        // so the motion continues from the entry's end point without a jump.
        xMovementCount_ += dt * std::numbers::pi / 4;
        yMovementCount_ += dt * std::numbers::pi;
        setScreenPosition(w / 2 + SWAY_WIDTH * w * std::sin(xMovementCount_),
                          FINAL_CENTRAL_POSITION + BOB_HEIGHT * std::sin(yMovementCount_));
    }
    shootCount_ -= dt;
    if (shootCount_ <= 0) {
        shoot();
        rechargeShoot();
    }
    if (generating) {
        generatingCount_ -= dt;
        if (generatingCount_ <= 0) generateObstacle();
    }
}

void RunawayMan::generateObstacle() {
    // The next wait is between half the delay and all of it: with a delay of 4, from 2 to 4 s.
    generatingCount_ = generatingDelay_ * (0.5 + 0.5 * eng::random01());
    const double w = StageSize::WIDTH;
    switch (generatingType_) {
        case TYPE_TREE: {
            // Trees switch halves on each drop, with a random place inside the half.
            generatingLeft_ = !generatingLeft_;
            const double x = w * (eng::random01() * 0.5) + (generatingLeft_ ? 0 : 0.5 * w);
            drop(TYPE_TREE, x, DROP_SCREEN_Y, 0);
            break;
        }
        case TYPE_LASER: {
            // Three equally likely layouts: one vase between 0.25 and 0.5 of the width, one
            // between 0.5 and 0.75, or a pair.
            const double which = eng::random01();
            if (which < 1.0 / 3) {
                drop(TYPE_LASER, w * (0.5 - 0.25 * eng::random01()), DROP_SCREEN_Y, BEAM_RIGHT);
            } else if (which < 2.0 / 3) {
                drop(TYPE_LASER, w * (0.5 + 0.25 * eng::random01()), DROP_SCREEN_Y, BEAM_LEFT);
            } else {
                // The pair stands 0.4 of the width apart: a centre at half the width puts the
                // vases at 0.7 and 0.3 of it.
                const double c = w * (0.25 + 0.5 * eng::random01());
                drop(TYPE_LASER, c + 0.2 * w, DROP_SCREEN_Y, BEAM_RIGHT);
                drop(TYPE_LASER, c - 0.2 * w, DROP_SCREEN_Y, BEAM_LEFT);
            }
            break;
        }
        default:
            break;
    }
}

void RunawayMan::drop(std::int32_t type, double x, double screenY, double direction) const {
    auto* world = GameplayWorld::current();
    // Only y is shifted by the camera to get from screen to world; x is used as it is.
    const double y = screenY + (world ? world->cameraPosition().y : 0);
    // A maker given in the settings replaces the built-in obstacles completely.
    if (dropMaker_) {
        dropMaker_(type, x, y, direction);
        return;
    }
    if (type == TYPE_TREE) {
        Thing::create<AdornTree>(x, y);
        return;
    }
    // Whatever is not a tree ends up here; generateObstacle() passes just the two types.
    Thing::create<LaserVase>(direction)->setPosition(x, y);
}

}  // namespace game
