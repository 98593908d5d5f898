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

namespace {

// A class made at the spawn point with its other arguments at their defaults.
template <typename T>
void addAtPoint(const char* name) {
    eng::ClassRegistry<eng::GameObject>::instance().add(eng::ClassRef::of<T>(name, [] {
        const auto& p = Thing::spawnPoint();
        return std::static_pointer_cast<eng::GameObject>(Thing::create<T>(p.x, p.y));
    }));
}

}  // namespace

void AdornmentClasses::registerClasses() {
    addAtPoint<AdornTree>("AdornTree");
    addAtPoint<AdornRock>("AdornRock");
    addAtPoint<AdornTemplePillar>("AdornTemplePillar");
    addAtPoint<AdornSarcophagus>("AdornSarcophagus");
    addAtPoint<AdornClosedTrap>("AdornClosedTrap");
    eng::ClassRegistry<eng::GameObject>::instance().add(eng::ClassRef::of<Turret>("Turret", [] {
        const auto& p = Thing::spawnPoint();
        return std::static_pointer_cast<eng::GameObject>(
            Thing::create<Turret>(Turret::Settings{.x = p.x, .y = p.y}));
    }));
    addAtPoint<Dude>("Dude");
    addAtPoint<SkipDude>("SkipDude");
    addAtPoint<GoodDude>("GoodDude");
    eng::ClassRegistry<eng::GameObject>::instance().add(eng::ClassRef::of<ObservingDude>("ObservingDude", [] {
        const auto& p = Thing::spawnPoint();
        return std::static_pointer_cast<eng::GameObject>(
            Thing::create<ObservingDude>(ObservingDude::Settings{.x = p.x,
                                                                 .y = p.y,
                                                                 .direction = SPAWN_SPECTATOR_HEADING,
                                                                 .distanceWalking = SPAWN_SPECTATOR_WALK}));
    }));
}

}  // namespace game
