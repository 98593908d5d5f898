/*
 * A two-view prop that adds sound to the base behaviour: hit plays its clip and leaves the damage
 * to the base, and the base die calls back onDieVFX for the crash and the end of the shadow.
 */
#include "game/adornments/AdornTree.hpp"

#include "game/Shadow.hpp"

namespace game {

AdornTree::AdornTree(Key key, double x, double y)
    : DeadOrAliveAdornment(key, "img_adorn_tree_alive", "img_adorn_tree_dead", x, y, "Adorn Tree") {}

void AdornTree::initThing() {
    DeadOrAliveAdornment::initThing();
    setPeName("pe_adorn_tree");
    setLifePoints(LIFE);
}

void AdornTree::afterConstruct() {
    DeadOrAliveAdornment::afterConstruct();
    if (auto s = enableShadow()) s->setScale(SHADOW_SCALE);
}

bool AdornTree::hit(double value, double chargeValue) {
    playSoundHere(SOUND_HIT);
    return DeadOrAliveAdornment::hit(value, chargeValue);
}

void AdornTree::onDieVFX() {
    playSoundHere(SOUND_DESTROY);
    disableShadow();
}

}  // namespace game
