#include "game/levels/Wave.hpp"

#include <utility>

#include "game/GameplayWorld.hpp"
#include "game/Thing.hpp"

namespace game {

Wave::Wave(std::int32_t awardPoints, std::string message)
    : eng::GameObject("wave"), award(awardPoints), awardMessage(std::move(message)) {
    setClassName("Wave");
    // Nothing to do per frame.
    setUpdatesOn(false);
}

Wave::~Wave() = default;

void Wave::addThing(Thing& thing) {
    // Members keep their wave alive until they are gone: it may still have to pay.
    std::shared_ptr<Wave> self = weak_from_this().lock();
    thing.addScoreEvent(guard_, [this, self] { onMemberScored(); });
    thing.addDestroyEvent(guard_, [this, self] { onMemberDestroyed(); });
    ++enemies;
    ++enemiesWithAward;
}

void Wave::onMemberScored() {
    --enemiesWithAward;
    if (enemiesWithAward <= 0 && awardable) {
        kill();
        ++timesPaid_;
        if (auto* world = GameplayWorld::current()) world->addScoreMessage(award, awardMessage);
    }
}

void Wave::onMemberDestroyed() {
    --enemies;
    if (enemies <= 0) kill();
}

}  // namespace game
