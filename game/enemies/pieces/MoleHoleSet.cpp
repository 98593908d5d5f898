#include "game/enemies/pieces/MoleHoleSet.hpp"

#include <utility>

#include "engine/framework/State.hpp"
#include "game/GameplayWorld.hpp"

namespace game {

MoleHoleSet::MoleHoleSet(int amount, std::vector<eng::ClassRef> types, double first, double each,
                         double randomizer)
    : eng::GameObject("moleHoleSet"),
      molesAmount(amount),
      possibleTypesOfMoles(std::move(types)),
      timeToAppearFirstMole(first),
      timeToAppearMole(each),
      timeToAppearMoleRandomizer(randomizer) {
    setClassName("MoleHoleSet");
}

std::shared_ptr<MoleHoleSet> MoleHoleSet::make(int amount, std::vector<eng::ClassRef> types) {
    auto set = std::make_shared<MoleHoleSet>(amount, std::move(types));
    if (auto* world = GameplayWorld::current()) world->objectState().add(set);
    return set;
}

void MoleHoleSet::moleKilled() {
    ++killed_;
    signalKilledAMole.dispatch();
}

}  // namespace game
