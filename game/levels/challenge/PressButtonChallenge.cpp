/*
 * Scores one for each charge signal from the buttons of altars offered to it.
 */
#include "game/levels/challenge/PressButtonChallenge.hpp"

#include "game/items/AltarBase.hpp"
#include "game/items/AltarButton.hpp"

namespace game {

PressButtonChallenge::PressButtonChallenge(int par) : Challenge(par) {
    _hasTime = false;
    _instruction = "PRESS at least " + shortest(par) + " BUTTONS as fast as you can!";
}

void PressButtonChallenge::checkNewMinion(Thing& thing) {
    auto* altar = dynamic_cast<AltarBase*>(&thing);
    auto charged = altar ? altar->altarButton() : nullptr;
    // Things that are not altars, and altars without a button, are passed over.
    if (!charged) return;
    // A weak pointer keeps the subscription from prolonging the button's life.
    std::weak_ptr<AltarButton> button = charged;
    const auto id = charged->signalOnCharged.add(guard(), [this] { increaseScore(); });
    keepSubscription([button, id] {
        if (auto b = button.lock()) b->signalOnCharged.remove(id);
    });
}

}  // namespace game
