/*
 * Runs the wave through three views: in, stay and out. update drives it: the end of the in clip
 * starts the stay timer, and once that passes stayDuration_, die releases the timeline and starts
 * the out clip, whose end removes the wave. Contacts meanwhile schedule splashes and onWet on the
 * game clock, and soaked swimmers are listed so that die can schedule their onDry.
 */
#include "game/objects/Tsunami.hpp"

#include <memory>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Image.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/ISwimmable.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/levels/Level.hpp"
#include "game/objects/TsunamiStone.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/vfxs/VFX.hpp"
#include "game/vfxs/VFXTsunamiSplash.hpp"

namespace game {

namespace {

eng::Clock& gameClock() {
    return CustomRenderer::instance().gameClock();
}

/// The part of the sweep a world x waits: 0 at the right edge, the whole sweep at the left one; beside the
/// screen below 0 or beyond the sweep, as the formula gives.
double wetDelay(double x) {
    // A quarter of the width from the left edge, wetDelay gives 0.375 s and dryDelay 0.125 s.
    return Tsunami::SWEEP_TIME * (StageSize::WIDTH - x) / StageSize::WIDTH;
}
double dryDelay(double x) {
    return Tsunami::SWEEP_TIME * x / StageSize::WIDTH;
}

ISwimmable* swimmerOf(Thing* thing) {
    return dynamic_cast<ISwimmable*>(thing);
}

}  // namespace

Tsunami::Tsunami(Key key) : Thing(key, "Tsunami") {}

void Tsunami::initThing() {
    Thing::initThing();
    setSize(WIDTH, HEIGHT);
}

void Tsunami::initCollisionInfo() {
    Thing::initCollisionInfo();
    // The avatar, the pieces and the props, never a power of either side.
    for (auto name : {CollisionGroups::FINGER, CollisionGroups::PIECE, CollisionGroups::ADORNMENT}) {
        addCollisionGroup(name);
        addCollisionMask(name);
    }
}

void Tsunami::initViews() {
    auto view = [this](const char* name, bool loop) {
        auto clip = FingerAssets::getImageOrClip(name, FPS, false, loop);
        clip->setAlpha(ALPHA);
        return addView(clip);
    };
    // Only the stay clip loops: the other two must end, since their completion moves the wave on.
    inView_ = view("img_tsunami_in", false);
    stayView_ = view("img_tsunami_stay", true);
    outView_ = view("img_tsunami_out", false);
}

void Tsunami::afterConstruct() {
    Thing::afterConstruct();
    setGroup(static_cast<int>(GROUP));
    pin();
    std::weak_ptr<Thing> self = ref().lock();
    changeView(inView_, [self] {
        if (auto t = std::static_pointer_cast<Tsunami>(self.lock())) t->inCompleted_ = true;
    });
    // Paired with unfreezeTimeline in die, whose guard lets the release run only once.
    Level::freezeTimeline();
    SoundSystemProxy::playSound("sfx_tsunami_wave");
}

void Tsunami::pin() {
    setScreenPosition(SCREEN_X, SCREEN_Y);
}

void Tsunami::update(double dt) {
    Thing::update(dt);
    // Pinned again on each update, so a moving view does not leave the wave behind.
    pin();
    if (currentView() == inView_) {
        // The clip's callback only sets a flag; the view changes here, in update. Zeroing the
        // timer starts the stay; the -1 it holds until then keeps die from acting.
        if (inCompleted_) {
            changeView(stayView_);
            stayTimer_ = 0;
        }
    } else {
        stayTimer_ += dt;
    }
    if (stayTimer_ > stayDuration_) die(false);
}

void Tsunami::handleBeginContact(Thing& other) {
    Thing::handleBeginContact(other);
    const double delay = wetDelay(other.x());
    // A thing in a group above 6 gets no splash, yet can still be soaked below.
    if (other.isActive() && other.group() <= static_cast<int>(GROUP)) {
        if (currentView() == inView_) {
            // Where the thing is when the sweep reaches it, or where it was last seen.
            eng::Ref<Thing> thing = other.ref();
            const double lastX = other.x(), lastY = other.y();
            gameClock().delayedCall(delay, [thing, lastX, lastY] {
                const auto* t = thing.get();
                VFX::make<VFXTsunamiSplash>(t ? t->x() : lastX, t ? t->y() : lastY, GROUP)->play();
            });
        } else {
            VFX::make<VFXTsunamiSplash>(other.x(), other.y(), GROUP)->play();
        }
    }
    // The delayed call holds a Ref, since the swimmer may be gone before its delay ends; a killed
    // one is skipped.
    if (swimmerOf(&other)) {
        eng::Ref<Thing> thing = other.ref();
        gameClock().delayedCall(delay, [thing] {
            auto* t = thing.get();
            if (t && !t->killed())
                if (auto* swimmer = swimmerOf(t)) swimmer->onWet();
        });
        vecWetSwimmers_.push_back(std::move(thing));
    }
}

void Tsunami::die(bool /*reward*/) {
    // A call before the stay is over is ignored, so nothing can cut the wave short through here.
    // update keeps calling while the out clip plays, and dead_ turns those calls away.
    if (dead_ || !(stayTimer_ > stayDuration_)) return;
    Level::unfreezeTimeline();
    setGroup(static_cast<int>(DRAIN_GROUP));
    dead_ = true;
    disableCollisions();
    std::weak_ptr<Thing> self = ref().lock();
    changeView(outView_, [self] {
        if (auto t = std::static_pointer_cast<Tsunami>(self.lock())) t->end();
    });
    // The last soaked dries first when two share a place; the delays sweep from the left edge.
    for (auto it = vecWetSwimmers_.rbegin(); it != vecWetSwimmers_.rend(); ++it) {
        const auto* t = it->get();
        if (!t || t->killed()) continue;
        eng::Ref<Thing> thing = *it;
        // The delay comes from where the swimmer is now, not from where it was at contact.
        gameClock().delayedCall(dryDelay(t->x()), [thing] {
            auto* swimmer = thing.get();
            if (swimmer && !swimmer->killed())
                if (auto* s = swimmerOf(swimmer)) s->onDry();
        });
    }
    vecWetSwimmers_.clear();
    signalDead().dispatch();
}

void Tsunami::end() {
    kill();
}

void Tsunami::registerClasses() {
    Thing::registerClass<Tsunami>("Tsunami");
    Thing::registerClass<TsunamiStone>("TsunamiStone");
}

}  // namespace game
