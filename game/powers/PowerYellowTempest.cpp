/*
 * Steers a screen-locked eye toward the nearest piece and strikes what it covers in pulses.
 * Contact callbacks maintain touching_, and update reads it at each pulse, paying for strikes out
 * of size_. The same number sizes the thunders and ends the tempest when it runs out. The thunders
 * are separate effects, so update has to move them along and destroy has to end them.
 */
#include "game/powers/PowerYellowTempest.hpp"

#include <algorithm>

#include "engine/display/Image.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/vfxs/VFXPowerHit.hpp"
#include "game/vfxs/VFXYellowThunder.hpp"

namespace game {

namespace {

constexpr double EYE_FPS = 20;

}  // namespace

PowerYellowTempest::PowerYellowTempest(Key key, const Settings& settings)
    : Power(key, "blackDeath", PoolObjectParams::at(settings.x, settings.y)),
      speed_(settings.speed),
      startSize_(settings.size) {}

void PowerYellowTempest::initThing() {
    Power::initThing();
    setPeName("pe_power_yellow_tempest");
    chooseSide(true);
    // A provisional value; afterConstruct replaces it with the size from the settings.
    size_ = DEFAULT_SIZE;
    countdown_ = 0;
}

void PowerYellowTempest::initViews() {
    addView(FingerAssets::getImageOrClip("img_power_yellow_eye_idle", EYE_FPS));
}

void PowerYellowTempest::afterConstruct() {
    Power::afterConstruct();
    size_ = startSize_;
    velocity_ = {0, 0};
    for (int i = 0; i < NUMBER_THUNDERS; ++i) {
        auto thunder = VFX::make<VFXYellowThunder>();
        thunder->setPosition(x(), y());
        thunder->play();
        thunders_.push_back(std::move(thunder));
    }
    setEffectsUpdateEnabled(true);
    // Locks the eye where it already stands; update then moves it through fixedX and fixedY.
    lockInScreen(screenX(), screenY());
}

void PowerYellowTempest::update(double dt) {
    countdown_ -= dt;
    if (countdown_ < 0) {
        // Things that vanished without an end of contact would otherwise keep the list from being
        // empty, and the pulse would cost nothing.
        std::erase_if(touching_, [](const eng::Ref<Thing>& r) { return !r.alive(); });
        if (touching_.empty()) {
            --size_;
        } else {
            // The budget is checked before each strike, so a pulse may end below zero.
            const auto struck = touching_;
            // Walks a copy, since a hit may end a contact and change touching_ during the loop.
            // With a budget of 2 and five things covered, three are struck: the size goes 2, 1, 0,
            // -1 and the loop breaks.
            for (const auto& ref : struck) {
                if (size_ < 0) break;
                Thing* t = ref.get();
                if (!t) continue;
                t->hit(damage(), chargePerHit);
                onHitVfx(t->x(), t->y());
                --size_;
            }
        }
        countdown_ = PULSE_DELAY;
    }
    if (hasTarget_) {
        if (Piece* t = target_.get()) {
            // Taken in screen coordinates, because the eye's own position is the screen lock's.
            const Vector2D toward{t->screenX() - fixedX, t->screenY() - fixedY};
            // A target exactly at the eye gives no direction: the eye keeps its velocity.
            if (toward.squaredLength() > 0) {
                velocity_ = toward;
                // Keeps the direction and sets the length to the chasing speed, so distance does
                // not matter.
                velocity_.setLength(speed_);
            }
        }
        // A lost target only clears the reference. The search starts in the next update, and until
        // a new piece is found the eye drifts on with its last velocity.
        if (!target_ || target_->killed()) {
            target_ = {};
            hasTarget_ = false;
        }
    } else if (auto* world = GameplayWorld::current()) {
        if (Piece* found = searchNearestPiece(world->objectState(), x(), y())) {
            target_ = eng::Ref<Piece>(std::static_pointer_cast<Piece>(found->ref().lock()));
            hasTarget_ = true;
        }
    }
    fixedX += velocity_.x * dt;
    fixedY += velocity_.y * dt;
    for (const auto& thunder : thunders_) {
        thunder->setThunderSize(size_);
        thunder->setPosition(x(), y());
    }
    // Covers both ways of spending the budget, and a size below zero after a pulse.
    if (size_ <= 0) kill();
    Power::update(dt);
}

void PowerYellowTempest::destroy() {
    Power::destroy();
    for (const auto& thunder : thunders_) thunder->die();
}

// Reports every hit as not taken and changes nothing.
bool PowerYellowTempest::hit(double /*value*/, double /*chargeValue*/) {
    return false;
}

void PowerYellowTempest::handleBeginContact(Thing& other) {
    // Contacts with an avatar stop here, so it never enters touching_ and is never struck.
    if (auto* world = GameplayWorld::current(); world && world->fingerOf(other)) return;
    Power::handleBeginContact(other);
}

void PowerYellowTempest::handleBeginContactWithThing(Thing& thing) {
    touching_.push_back(thing.ref());
    // At zero, the next update's subtraction makes the countdown negative and the pulse fires at
    // once. Later arrivals wait for the running pulse.
    if (touching_.size() == 1) countdown_ = 0;
}

void PowerYellowTempest::handleEndContactWithThing(Thing& thing) {
    // Removes one entry, the counterpart of the one pushed when the contact began.
    auto it = std::find_if(touching_.begin(), touching_.end(),
                           [&](const eng::Ref<Thing>& r) { return r.get() == &thing; });
    if (it != touching_.end()) touching_.erase(it);
}

void PowerYellowTempest::onHitVfx(double xEnemy, double yEnemy) {
    drawHitMark(xEnemy, yEnemy, HIT_COLOR, VFXPowerHit::IMG_SHOCK);
}

}  // namespace game
