#include "game/powers/Power.hpp"

#include <algorithm>
#include <utility>

#include "game/Session.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {
namespace {

// The powers of the running gameplay, started with its first power.
struct PowerList {
    std::vector<eng::Ref<Power>> all;
};

ServiceSlot<PowerList> list("Power");

std::vector<eng::Ref<Power>>* powers(bool start = false) {
    auto* session = Session::current();
    if (start && !list.find() && session && session->inGameplay())
        session->startGameplay(list, std::make_unique<PowerList>());
    auto* found = list.find();
    return found ? &found->all : nullptr;
}

// Live powers at this moment: the list may change while they die.
std::vector<Power*> livePowers() {
    std::vector<Power*> out;
    auto* registered = powers();
    if (!registered) return out;
    auto& all = *registered;
    all.erase(std::remove_if(all.begin(), all.end(), [](const eng::Ref<Power>& r) { return !r.alive(); }),
              all.end());
    for (auto& r : all) out.push_back(r.get());
    return out;
}

}  // namespace

Power::Power(Key key, std::string name, std::shared_ptr<const eng::Params> params, Adding adding)
    : Thing(key, std::move(name), std::move(params), adding) {}

Power::~Power() = default;

void Power::initThing() {
    Thing::initThing();
    setGroup(10);
}

void Power::initCollisionInfo() {
    Thing::initCollisionInfo();
    addCollisionGroup(CollisionGroups::POWER_ENEMY);
    addCollisionMask(CollisionGroups::PIECE);
    addCollisionMask(CollisionGroups::FINGER);
    addCollisionMask(CollisionGroups::ALTAR);
    addCollisionMask(CollisionGroups::ADORNMENT);
}

void Power::afterConstruct() {
    Thing::afterConstruct();
    if (auto self = ref().lock()) {
        if (auto* registered = powers(true)) {
            registered->push_back(eng::Ref<Power>(std::static_pointer_cast<Power>(self)));
            registered_ = true;
        }
    }
}

void Power::setAlly(bool on) {
    if (on == ally_) return;
    ally_ = on;
    if (on) {
        removeCollisionGroup(CollisionGroups::POWER_ENEMY);
        addCollisionGroup(CollisionGroups::POWER_ALLY);
    } else {
        removeCollisionGroup(CollisionGroups::POWER_ALLY);
        addCollisionGroup(CollisionGroups::POWER_ENEMY);
    }
}

void Power::killAll(bool reward) {
    for (auto* p : livePowers())
        if (p && !p->immuneToKillAll && !p->killed()) p->die(reward);
}

void Power::destroyAll() {
    for (auto* p : livePowers())
        if (p && !p->immuneToKillAll) p->kill();
}

std::size_t Power::registered() {
    return livePowers().size();
}

void Power::unregister() {
    if (!registered_) return;
    registered_ = false;
    auto* registered = powers();
    if (!registered) return;
    auto& all = *registered;
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const eng::Ref<Power>& r) { return !r.alive() || r.get() == this; }),
              all.end());
}

void Power::destroy() {
    unregister();
    Thing::destroy();
}

}  // namespace game
