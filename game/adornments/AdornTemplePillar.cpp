/*
 * A two-view prop that any begun contact kills: the contact handler calls die, and the base die
 * shows the wreck, switches collisions off and calls back onDieVFX here for the explosion and the
 * end of the shadow.
 */
#include "game/adornments/AdornTemplePillar.hpp"

#include "game/RenderOrderGroup.hpp"
#include "game/Shadow.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

AdornTemplePillar::AdornTemplePillar(Key key, double x, double y, bool isPrologue)
    : DeadOrAliveAdornment(key,
                           isPrologue ? "img_adorn_temple_pillar_prologue" : "img_adorn_temple_pillar_alive",
                           "img_adorn_temple_pillar_dead", x, y, "AdornTemplePillar") {}

void AdornTemplePillar::initThing() {
    DeadOrAliveAdornment::initThing();
    setPeName("pe_adorn_temple_pillar");
    setLifePoints(1);
}

void AdornTemplePillar::afterConstruct() {
    DeadOrAliveAdornment::afterConstruct();
    setGroup(RenderOrderGroup::FRONTMOST_BACKGROUND);
    if (auto s = enableShadow()) s->setObjectDistFromGround(SHADOW_HEIGHT);
}

void AdornTemplePillar::handleBeginContact(Thing& other) {
    DeadOrAliveAdornment::handleBeginContact(other);
    // The base die returns at once when the wreck already shows, so a second contact makes no
    // second explosion.
    die(false);
}

void AdornTemplePillar::onDieVFX() {
    VFXWorld::drawExplosion(x(), y(), RenderOrderGroup::BACKMOST_GROUND_OBJECT);
    disableShadow();
}

}  // namespace game
