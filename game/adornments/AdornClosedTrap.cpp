/*
 * Shows a turret's closed or wrecked picture as an adornment without collisions, in the frontmost
 * background group. The picture is settled at construction by destroyed_; turnIntoTheRealThing
 * ends the adornment and creates a live Turret at the same position.
 */
#include "game/adornments/AdornClosedTrap.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/levels/Level.hpp"

namespace game {

AdornClosedTrap::AdornClosedTrap(Key key, double x, double y, bool destroyed)
    : Adornment(key, x, y, "closedTrap"), destroyed_(destroyed) {}

void AdornClosedTrap::initThing() {
    Adornment::initThing();
    // The live turret's body, so that the pictures of both line up.
    setPeName("pe_roboto_turret");
}

void AdornClosedTrap::initCollisionInfo() {
    // Neither categories nor masks: nothing meets a trap.
    Thing::initCollisionInfo();
}

// destroyed_ is read only here and never changes afterwards, so a trap keeps one picture for life.
void AdornClosedTrap::initViews() {
    Adornment::initViews();
    addView(FingerAssets::getImageOrClip(destroyed_ ? "img_roboto_turret_dead" : "img_roboto_turret_closed"));
}

void AdornClosedTrap::afterConstruct() {
    Adornment::afterConstruct();
    setGroup(RenderOrderGroup::FRONTMOST_BACKGROUND);
    disableCollisions();
}

// The new turret takes its position from this trap, which is killed first. Without a level the
// turret is still created and returned, but joins no burst.
std::shared_ptr<Turret> AdornClosedTrap::turnIntoTheRealThing(Level* levelIfYouWantToAddBurst,
                                                              double timeToShoot, int numberOfShots) {
    kill();
    auto turret = Thing::create<Turret>(
        Turret::Settings{.x = x(), .y = y(), .timeToShoot = timeToShoot, .numberOfShots = numberOfShots});
    if (levelIfYouWantToAddBurst) levelIfYouWantToAddBurst->addBurstMinion(*turret);
    return turret;
}

}  // namespace game
