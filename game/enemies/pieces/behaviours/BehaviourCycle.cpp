/*
 * Moves a thing through a list of screen points with one reused tween. startBehaviour makes the
 * tween, listens for the thing's removal and calls nextLeg, which aims the tween at the next point
 * and has its completion call nextLeg again. The chain stops in release, when the points run out,
 * the thing is gone or finishBehaviour is called. While a leg runs, the behaviour holds the tween
 * and the tween's callback holds the behaviour, so release must break that loop.
 */
#include "game/enemies/pieces/behaviours/BehaviourCycle.hpp"

#include <utility>

#include "engine/anim/Tween.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Thing.hpp"

namespace game {

std::shared_ptr<BehaviourCycle> BehaviourCycle::make(bool infinite, std::vector<Vector2D> destinations,
                                                     double tweenTime, std::string transition) {
    return std::make_shared<BehaviourCycle>(infinite, std::move(destinations), tweenTime,
                                            std::move(transition));
}

BehaviourCycle::BehaviourCycle(bool infinite, std::vector<Vector2D> destinations, double tweenTime,
                               std::string transition)
    : destinations_(std::move(destinations)),
      tweenTime_(tweenTime),
      infinite_(infinite),
      transition_(std::move(transition)) {}

BehaviourCycle::~BehaviourCycle() = default;

Thing* BehaviourCycle::controlled() const {
    return controlled_.get();
}

// The behaviour must already be owned by a shared_ptr, because nextLeg calls shared_from_this.
void BehaviourCycle::startBehaviour(Thing& thing) {
    controlled_ = thing.ref();
    tweenNow_ = std::make_shared<eng::Tween>(&thing, tweenTime_, eng::Transition(transition_));
    destinationNow_ = 0;
    // The legs end with the thing's removal.
    std::weak_ptr<BehaviourCycle> self = weak_from_this();
    removalListener_ = thing.addDestroyEvent([self] {
        if (auto cycle = self.lock()) {
            // Cleared first, so finishBehaviour does not remove the listener while it is being
            // called.
            cycle->removalListener_ = 0;
            cycle->finishBehaviour();
        }
    });
    nextLeg();
}

void BehaviourCycle::nextLeg() {
    Thing* thing = controlled_.get();
    // A one-way list is dropped when its last leg starts, so that leg's completion ends here.
    if (!destinations_ || !tweenNow_ || !thing || destinations_->empty()) {
        release();
        return;
    }
    auto& clock = CustomRenderer::instance().gameClock();
    clock.remove(tweenNow_.get());
    tweenNow_->clearProperties();
    tweenNow_->reset(tweenTime_, eng::Transition(transition_));
    const Vector2D target = (*destinations_)[static_cast<std::size_t>(destinationNow_)];
    // Kept before destinationNow_ moves on: with three points an endless cycle reports 0, 1, 2, 0,
    // while a one-way list reports 0 each time because its front is erased.
    goingTo_ = destinationNow_;
    const eng::Ref<Thing> ref = controlled_;
    tweenNow_->to(
        [ref](double v) {
            if (auto* t = ref.get()) t->setScreenX(v);
        },
        [ref] { return ref.get() ? ref.get()->screenX() : 0.0; }, target.x);
    tweenNow_->to(
        [ref](double v) {
            if (auto* t = ref.get()) t->setScreenY(v);
        },
        [ref] { return ref.get() ? ref.get()->screenY() : 0.0; }, target.y);
    // The running leg holds the behaviour, so an owner that drops it does not stop it.
    tweenNow_->setOnComplete([self = shared_from_this()] { self->nextLeg(); });
    clock.add(tweenNow_);
    if (infinite_) {
        destinationNow_ = (destinationNow_ + 1) % static_cast<int>(destinations_->size());
    } else {
        destinationNow_ = 0;
        destinations_->erase(destinations_->begin());
        if (destinations_->empty()) destinations_.reset();
    }
}

void BehaviourCycle::release() {
    if (!tweenNow_) return;
    CustomRenderer::instance().gameClock().remove(tweenNow_.get());
    // Drops the leg's hold on the behaviour (safe inside the tween's own callback).
    tweenNow_->setOnComplete({});
    tweenNow_.reset();
}

void BehaviourCycle::finishBehaviour() {
    if (removalListener_)
        if (auto* thing = controlled_.get()) thing->removeDestroyEvent(removalListener_);
    removalListener_ = 0;
    release();
    // Without a list, a later nextLeg only releases.
    destinations_.reset();
}

}  // namespace game
