/*
 * Builds an altar around a wish button and lets one shared signal end it. Construction passes the
 * devotee on to the button and subscribes to the signal; destroy takes the subscription back. When
 * it leaves its remains, it creates two carriers and has them die on the spot.
 */
#include "game/items/WishAltarBase.hpp"

#include <cmath>
#include <numbers>

#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/adornments/people/GoodDude.hpp"
#include "game/adornments/people/ObservingDude.hpp"
#include "game/items/WishButton.hpp"

namespace game {

eng::Signal<bool>& WishAltarBase::allWishAltarsShouldDieSignal() {
    return GameplayWorld::requireSignals().allWishAltarsShouldDieSignal;
}

WishAltarBase::WishAltarBase(Key key, const Settings& settings, GoodDude* goodGuy)
    : AltarBase(key, staying(settings)), goodGuy_(goodGuy) {}

void WishAltarBase::initThing() {
    AltarBase::initThing();
    animNameMoving = "img_altar_base_wish_moving";
    animNameDestroyed = "img_altar_base_wish_destroyed";
    // A wish altar does not slow down under the finger.
    movingSpeedPressed = DEFAULT_SPEED;
    // Both speeds are equal, so pressing makes no difference to the pace.
    movingSpeedUnpressed = DEFAULT_SPEED;
}

void WishAltarBase::afterConstruct() {
    AltarBase::afterConstruct();
    // goodGuy_ is a plain pointer, so the devotee must stay alive from the constructor call until
    // this line.
    attachAltarButton(Thing::create<WishButton>(goodGuy_));
    goodGuy_ = nullptr;  // the button keeps its own reference
    // The id is kept for destroy, since an altar that dies in another way would still be
    // subscribed.
    if (auto* signals = GameplayWorld::currentSignals())
        dieId_ = signals->allWishAltarsShouldDieSignal.addOnce(guard(), [this](bool reward) { die(reward); });
}

void WishAltarBase::leaveDeadStuff() {
    const double h = rotation() * std::numbers::pi / 180;
    // The carriers stand on opposite sides and face opposite ways. At rotation 90 the first is at
    // y + CARRIER_OFFSET_Y with heading 90, the second at y - CARRIER_OFFSET_Y with heading 270.
    const double placements[2][3] = {
        {x() + std::cos(h) * CARRIER_OFFSET_X, y() + std::sin(h) * CARRIER_OFFSET_Y, rotation()},
        {x() - std::cos(h) * CARRIER_OFFSET_X, y() - std::sin(h) * CARRIER_OFFSET_Y, rotation() + 180}};
    for (const auto& [px, py, heading] : placements) {
        auto carrier = Thing::create<ObservingDude>(ObservingDude::Settings{
            .x = px, .y = py, .direction = heading, .look = ObservingDude::Look::Clean});
        carrier->setRotation(heading);
        carrier->die(false);
    }
}

void WishAltarBase::destroy() {
    AltarBase::destroy();
    if (auto* signals = GameplayWorld::currentSignals()) signals->allWishAltarsShouldDieSignal.remove(dieId_);
}

}  // namespace game
