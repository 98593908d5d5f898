/*
 * Holds the clock back until the avatar is known to be in the world, then applies the shared lift
 * rule each frame. The constructor schedules tryStart(), which either starts at once or waits for
 * the avatar's next entry; both ways lead to start(), which sets the watch and the clock going
 * together.
 */
#include "game/levels/challenge/DontLiftYourFingerTimeChallenge.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/levels/challenge/DontLiftYourFingerChallenge.hpp"

namespace game {

DontLiftYourFingerTimeChallenge::DontLiftYourFingerTimeChallenge(double seconds) : TimeChallenge(0, seconds) {
    _instruction = "Don't lift your finger for " + shortest(seconds) + " seconds!";
    canCountTime = false;
    delayed_ = CustomRenderer::instance().gameClock().delayedCall(START_DELAY, [this] { tryStart(); });
    delayed_->bindTo(guard());
}

// The callback captures this, so a call still pending must not outlive the challenge.
DontLiftYourFingerTimeChallenge::~DontLiftYourFingerTimeChallenge() {
    if (delayed_) delayed_->cancel();
}

void DontLiftYourFingerTimeChallenge::tryStart() {
    // The call has fired, so its handle is dropped and the destructor has nothing to cancel.
    delayed_ = nullptr;
    if (ended()) return;
    auto* world = GameplayWorld::current();
    auto* finger = world ? world->finger() : nullptr;
    if (finger && finger->isActive()) {
        start();
        return;
    }
    auto shared = world ? world->sharedSignals() : nullptr;
    if (!shared) return;
    std::weak_ptr<GlobalSignals> sig = shared;
    // Listens for one entry only, and is undone if the challenge ends before it comes.
    const auto id = shared->fingerEnterScreenSignal.addOnce(guard(), [this] { start(); });
    keepSubscription([sig, id] {
        if (auto s = sig.lock()) s->fingerEnterScreenSignal.remove(id);
    });
}

void DontLiftYourFingerTimeChallenge::start() {
    if (ended()) return;
    started_ = true;
    canCountTime = true;
}

void DontLiftYourFingerTimeChallenge::update(double dt) {
    // The countdown goes first: if it ends the challenge in this frame, the lift check sees that
    // and leaves the verdict alone.
    TimeChallenge::update(dt);
    loseIfFingerLifted(*this, started_, lost_);
}

}  // namespace game
