/*
 * A snake ring with its own life, score and shadow, which joins the HUD warnings as soon as it is
 * initialised.
 */
#include "game/enemies/minions/RobotoSnakeRingHead.hpp"

#include "game/enemies/minions/MinionParts.hpp"

namespace game {

RobotoSnakeRingHead::RobotoSnakeRingHead(Key key) : RobotoSnakeRingHead(key, Settings{}) {}

RobotoSnakeRingHead::RobotoSnakeRingHead(Key key, const Settings& settings)
    : RobotoSnakeRing(key, settings) {}

void RobotoSnakeRingHead::initialize(const eng::Params* params) {
    RobotoSnakeRing::initialize(params);
    addToHudWarning();
}

// LIFE and POINTS resolve to the head's own 12 and 100, which hide the ring's 3 and 50.
void RobotoSnakeRingHead::takeLifeAndPoints() {
    setLifePoints(LIFE);
    setScorePoints(POINTS);
}

void RobotoSnakeRingHead::takeShadow() {
    enableShadow(MinionParts::firstTexture(clipName()));
}

}  // namespace game
