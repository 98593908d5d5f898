/*
 * Counts down from par as things of one class are killed for points.
 */
#include "game/levels/challenge/LetThemPassChallenge.hpp"

#include <utility>

#include "game/Thing.hpp"

namespace game {

LetThemPassChallenge::LetThemPassChallenge(int par, eng::ClassRef cls)
    : Challenge(par, std::string("img_roboto_pizza_happy")), type(std::move(cls)) {
    _hasTime = false;
    _instruction = "DON'T SHOOT more than " + shortest(par) + " pizzas!";
    // The score must start at par, since kills only subtract and winning needs it above zero.
    setScore(par);
}

void LetThemPassChallenge::checkNewMinion(Thing& thing) {
    if (!type.isInstance(thing)) return;
    thing.addScoreEvent(guard(), [this] { decreaseScore(); });
}

}  // namespace game
