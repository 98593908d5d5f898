#include "game/levels/challenge/DontLetThemHideChallenge.hpp"

#include "game/enemies/pieces/hideouts/HideoutHole.hpp"

namespace game {

DontLetThemHideChallenge::DontLetThemHideChallenge(int par) : Challenge(par) {
    _hasTime = false;
    _instruction = "DO NOT let " + shortest(par) + " of them HIDE in the HOLES.";
    setScore(par);
}

void DontLetThemHideChallenge::checkNewMinion(Thing& thing) {
    auto* hole = dynamic_cast<HideoutHole*>(&thing);
    if (!hole) return;
    // The hole's signal goes with the hole; once this has ended its calls change nothing.
    hole->signalOnHide().add(guard(), [this] { decreaseScore(); });
}

}  // namespace game
