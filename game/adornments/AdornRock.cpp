/*
 * Sets up a stone with a randomly picked picture, a life value and an enlarged shadow. Its hit
 * override drops all damage, so the life value is never lowered by hits.
 */
#include "game/adornments/AdornRock.hpp"

#include "game/FingerAssets.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/Shadow.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

AdornRock::AdornRock(Key key, double x, double y)
    : DeadOrAliveAdornment(key, FingerAssets::getRandomTextureName(TEXTURES), TEXTURES, x, y, "Adorn Rock") {}

void AdornRock::initThing() {
    DeadOrAliveAdornment::initThing();
    setPeName("pe_adorn_stone");
    setLifePoints(LIFE);
}

void AdornRock::afterConstruct() {
    DeadOrAliveAdornment::afterConstruct();
    // The shadow is adjusted only if one was actually given.
    if (auto s = enableShadow()) {
        s->setScale(SHADOW_SCALE);
        s->setObjectDistFromGround(SHADOW_HEIGHT);
    }
}

bool AdornRock::hit(double /*value*/, double /*chargeValue*/) {
    return false;
}

// Turns the shadow off along with the explosion, so none stays under a dead stone.
void AdornRock::onDieVFX() {
    VFXWorld::drawExplosion(x(), y(), RenderOrderGroup::MIDDLE_GROUND_OBJECT);
    disableShadow();
}

}  // namespace game
