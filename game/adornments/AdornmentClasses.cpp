/*
 * Fills the registry that turns a class name into an object at a given point. Each entry pairs a
 * name with a maker that takes the point: most classes share Thing::madeAt, while the two built
 * from a Settings struct use a lambda that copies the point into it.
 */
#include "game/adornments/AdornmentClasses.hpp"

#include <memory>

#include "engine/framework/ClassRegistry.hpp"
#include "game/Thing.hpp"
#include "game/adornments/AdornClosedTrap.hpp"
#include "game/adornments/AdornRock.hpp"
#include "game/adornments/AdornSarcophagus.hpp"
#include "game/adornments/AdornTemplePillar.hpp"
#include "game/adornments/AdornTree.hpp"
#include "game/adornments/people/Dude.hpp"
#include "game/adornments/people/GoodDude.hpp"
#include "game/adornments/people/ObservingDude.hpp"
#include "game/adornments/people/SkipDude.hpp"
#include "game/enemies/minions/Turret.hpp"

namespace game {

void AdornmentClasses::registerClasses() {
    Thing::registerMaker<AdornTree>("AdornTree", Thing::madeAt<AdornTree>);
    Thing::registerMaker<AdornRock>("AdornRock", Thing::madeAt<AdornRock>);
    Thing::registerMaker<AdornTemplePillar>("AdornTemplePillar", Thing::madeAt<AdornTemplePillar>);
    Thing::registerMaker<AdornSarcophagus>("AdornSarcophagus", Thing::madeAt<AdornSarcophagus>);
    Thing::registerMaker<AdornClosedTrap>("AdornClosedTrap", Thing::madeAt<AdornClosedTrap>);
    // Fields not named here keep the defaults of Turret::Settings.
    Thing::registerMaker<Turret>("Turret", [](const Vector2D& p) {
        return Thing::create<Turret>(Turret::Settings{.x = p.x, .y = p.y});
    });
    Thing::registerMaker<Dude>("Dude", Thing::madeAt<Dude>);
    Thing::registerMaker<SkipDude>("SkipDude", Thing::madeAt<SkipDude>);
    Thing::registerMaker<GoodDude>("GoodDude", Thing::madeAt<GoodDude>);
    // The distance must be above 0 for the spectator to be sent off along its heading. Heading 0
    // points down the screen, so one spawned at y = 100 walks until it is more than 30 away, just
    // past y = 130, and stops there.
    Thing::registerMaker<ObservingDude>("ObservingDude", [](const Vector2D& p) {
        return Thing::create<ObservingDude>(ObservingDude::Settings{.x = p.x,
                                                                    .y = p.y,
                                                                    .direction = SPAWN_SPECTATOR_HEADING,
                                                                    .distanceWalking = SPAWN_SPECTATOR_WALK});
    });
}

}  // namespace game
