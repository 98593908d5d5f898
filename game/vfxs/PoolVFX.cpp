/*
 * Gives pooled effects their shared life: a class value builds each one, initialize() sets it up
 * for a draw, and destroy() takes its clip off the game clock. The setters store the value in the
 * base object first and then copy it to the view, so the view follows at once. A clip given to
 * setMc() passes through setEffectView(), the same route a kind uses for a view that is not a
 * clip.
 */
#include "game/vfxs/PoolVFX.hpp"

#include <numbers>

#include "engine/anim/Clock.hpp"
#include "engine/core/RecyclingAllocator.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/factories/Factories.hpp"
#include "game/vfxs/VFXMediumExplosion.hpp"
#include "game/vfxs/VFXPowerHit.hpp"
#include "game/vfxs/VFXScore.hpp"
#include "game/vfxs/VFXTapFeedback.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

PoolVFX::PoolVFX(Key /*key*/, std::string name, std::shared_ptr<eng::MovieClip> clip)
    : eng::GameObject(std::move(name)) {
    if (clip) setMc(std::move(clip));
    setUpdatesOn(true);
}

PoolVFX::~PoolVFX() = default;

void PoolVFX::initialize(const eng::Params* params) {
    // The order matters: base setup comes first, then the kind's own fields, so play() starts with
    // the record already applied.
    eng::GameObject::initialize(params);
    if (const auto* record = eng::paramsAs<PoolVFXParams>(params)) applyParams(*record);
    play();
}

template <typename T>
eng::ClassRef PoolVFX::pooledClass(std::string name) {
    return eng::ClassRef::of<T>(std::move(name), [] { return eng::makeRecycled<T>(Key{}); });
}

void PoolVFX::registerPooledClasses() {
    auto& classes = Factories::pooledClasses();
    classes.explosion = pooledClass<VFXMediumExplosion>("VFXMediumExplosion");
    classes.score = pooledClass<VFXScore>("VFXScore");
    classes.hit = pooledClass<VFXPowerHit>("VFXPowerHit");
    classes.tapFeedback = pooledClass<VFXTapFeedback>("VFXTapFeedback");
}

void PoolVFX::applyParams(const PoolVFXParams&) {}

void PoolVFX::play() {}

void PoolVFX::setMc(std::shared_ptr<eng::MovieClip> clip) {
    // The clip being replaced has to leave the clock here, because destroy() removes only the one
    // held in mc_ at that time.
    if (mc_) VFXWorld::gameClock().remove(mc_.get());
    mc_ = std::move(clip);
    if (!mc_) return;
    mc_->setPivotX(mc_->width() / 2);
    mc_->setPivotY(mc_->height() / 2);
    VFXWorld::gameClock().add(mc_);
    mc_->play();
    setEffectView(mc_);
}

void PoolVFX::setEffectView(std::shared_ptr<eng::DisplayObject> view) {
    // Setting the same view again keeps it under its parent; only a different one pushes the old
    // view off the display.
    if (const auto& old = this->view(); old && old != view) old->removeFromParent();
    setView(std::move(view));
    if (const auto& v = this->view()) v->setVisible(visible());
    syncView();
    // Filing needs a state, so a view set earlier, as in the constructor, is only stored and
    // placed.
    if (state()) VFXWorld::fileView(*this);
}

void PoolVFX::syncView() {
    if (const auto& v = view()) {
        v->setPosition(x(), y());
        // Rotation is held in degrees while the view takes radians, so 90 becomes pi / 2.
        v->setRotation(rotation() * std::numbers::pi / 180);
    }
}

void PoolVFX::setRotation(double degrees) {
    eng::GameObject::setRotation(degrees);
    syncView();
}

void PoolVFX::setX(double x) {
    eng::GameObject::setX(x);
    syncView();
}

void PoolVFX::setY(double y) {
    eng::GameObject::setY(y);
    syncView();
}

void PoolVFX::setVisible(bool on) {
    eng::GameObject::setVisible(on);
    if (const auto& v = view()) v->setVisible(on);
}

void PoolVFX::setGroup(int group) {
    eng::GameObject::setGroup(group);
    if (state()) VFXWorld::fileView(*this);
}

void PoolVFX::destroy() {
    eng::GameObject::destroy();
    if (mc_) VFXWorld::gameClock().remove(mc_.get());
}

}  // namespace game
