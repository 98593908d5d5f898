/*
 * Takes a tile through its life in the pool: initialize() prepares it at each draw, and die() or
 * destroy() hides the outline, drops the carried things and leaves the earthquake signal. The
 * outline is made once, then shown, hidden and moved through the tile's own setters. Carried
 * things are placed in update(), and finger contacts are passed on to the finger, with a wobble on
 * entry.
 */
#include "game/objects/grounds/SafeGround.hpp"

#include "engine/core/Random.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/objects/grounds/SafeGroundCountour.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

namespace {

GlobalSignals* signalsNow() {
    auto* world = GameplayWorld::current();
    return world ? world->globalSignals() : nullptr;
}

}  // namespace

SafeGround::SafeGround(Key key, std::string name, std::shared_ptr<const eng::Params> params)
    : Thing(key, name + "_sg", std::move(params), Adding::Later) {}

SafeGround::~SafeGround() = default;

void SafeGround::initThing() {
    Thing::initThing();
    setGroup(GROUP);
}

void SafeGround::initCollisionInfo() {
    Thing::initCollisionInfo();
    // Only the finger: enemies, shots and props pass over a tile without a contact.
    addCollisionGroup(CollisionGroups::ADORNMENT);
    addCollisionMask(CollisionGroups::FINGER);
}

void SafeGround::initialize(const eng::Params* params) {
    Thing::initialize(params);
    // The record is applied first, because the outline below is made from contourTextureName.
    if (const auto* record = eng::paramsAs<PoolObjectParams>(params))
        eng::applyIf(record->contourTextureName, contourTextureName);
    attachedThings_.clear();
    // An outline from an earlier draw is used again, so redrawing a tile does not add another one
    // to the gameplay state.
    if (contour_) {
        reanimateContour();
    } else if (!contourTextureName.empty()) {
        contour_ = SafeGroundCountour::make(name() + "_contour", contourTextureName, anchor().x, anchor().y);
        contourEnabled_ = true;
        placeContour();
        contour_->setVisible(visible());
    }
    // Id 0 means not subscribed. The test keeps repeated calls from adding a second subscription,
    // which would make the tile wobble twice per event.
    if (earthquakeId_ == 0) {
        if (auto* signals = signalsNow()) {
            // A weak pointer lets the callback check that the tile still exists before using this,
            // without the signal keeping it alive.
            std::weak_ptr<Thing> guard = ref().lock();
            earthquakeId_ = signals->earthquakeLikeEvent.add([guard, this] {
                if (guard.lock()) onEarthquakeEvent();
            });
        }
    }
}

// Carried things follow here and not in setX() or setY(), so after a move they catch up at the
// tile's next update.
void SafeGround::update(double dt) {
    Thing::update(dt);
    for (const auto& a : attachedThings_)
        if (auto* thing = a.thing.get()) thing->setPosition(x() + a.x, y() + a.y);
}

void SafeGround::setX(double v) {
    Thing::setX(v);
    placeContour();
}

void SafeGround::setY(double v) {
    Thing::setY(v);
    placeContour();
}

void SafeGround::placeContour() {
    if (contour_) contour_->setPosition(x(), y());
}

void SafeGround::setVisible(bool on) {
    Thing::setVisible(on);
    // Both conditions must hold: an outline that was disabled stays hidden even when its tile is
    // shown, until reanimateContour() enables it.
    if (contour_) contour_->setVisible(on && contourEnabled_);
}

void SafeGround::disableContour() {
    contourEnabled_ = false;
    if (contour_) contour_->setVisible(false);
}

void SafeGround::reanimateContour() {
    contourEnabled_ = true;
    if (contour_) contour_->setVisible(visible());
}

std::shared_ptr<Thing> SafeGround::attachThing(std::shared_ptr<Thing> thing, double offsetX, double offsetY) {
    if (thing) attachedThings_.push_back({eng::Ref<Thing>(thing), offsetX, offsetY});
    return thing;
}

std::vector<Thing*> SafeGround::attachedThings() const {
    std::vector<Thing*> out;
    for (const auto& a : attachedThings_)
        if (auto* thing = a.thing.get()) out.push_back(thing);
    return out;
}

void SafeGround::wobble(double maxForce) {
    // Force and duration are drawn separately: a landing gives a force of up to 0.2 over 0.5 to
    // 1.5 seconds.
    effectDistort(eng::random01() * maxForce, WOBBLE_MIN_DURATION + eng::random01() * WOBBLE_EXTRA_DURATION,
                  EFFECT_DISTORT_BOUNCE);
}

void SafeGround::onEarthquakeEvent() {
    wobble(EARTHQUAKE_FORCE);
}

// Each entry needs its matching leave, since the finger keeps count of the tiles it touches.
void SafeGround::handleBeginContactWithFinger(Finger& finger) {
    finger.enteringSafeTerrain();
    wobble(LANDING_FORCE);
}

void SafeGround::handleEndContactWithFinger(Finger& finger) {
    finger.leavingSafeTerrain();
}

void SafeGround::unsubscribe() {
    if (earthquakeId_ == 0) return;
    if (auto* signals = signalsNow()) signals->earthquakeLikeEvent.remove(earthquakeId_);
    // Cleared even when no signals object was found, so that the next initialize() can subscribe
    // again.
    earthquakeId_ = 0;
}

void SafeGround::die(bool reward) {
    Thing::die(reward);
    disableContour();
    attachedThings_.clear();
    unsubscribe();
}

// May follow die(): the steps can be repeated, as unsubscribe() returns at once when the id is
// already 0.
void SafeGround::destroy() {
    Thing::destroy();
    disableContour();
    attachedThings_.clear();
    unsubscribe();
}

}  // namespace game
