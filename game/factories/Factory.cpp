#include "game/factories/Factory.hpp"

#include <stdexcept>

#include "game/Thing.hpp"

namespace game {

Factory::Factory(eng::State& /*stateToAdd*/, std::shared_ptr<ObjectPool> objectPool)
    : objectPool_(std::move(objectPool)) {
    // The pool registered itself with the state when it was made (ObjectPool::make).
}

void Factory::start() {
    if (started_) return;
    started_ = true;
    objectPool_->returned.add(guard_, [this](eng::GameObject& o) { handleDispose(o); });
    objectPool_->created.add(guard_, [this](eng::GameObject& o, const PoolObjectParams* p) {
        // A free object stays out of the world until it is drawn.
        if (auto* thing = dynamic_cast<Thing*>(&o)) thing->disableCollisions();
        handleCreate(o, p);
    });
    objectPool_->drawn.add(guard_,
                           [this](eng::GameObject& o, const PoolObjectParams& p) { handleRecycle(o, p); });
    objectPool_->destroyed.add(guard_, [this](eng::GameObject& o) { handleDestroy(o); });
    initialize();
}

void Factory::initialize() {
    objectPool_->makeAhead(1);
}

std::shared_ptr<eng::GameObject> Factory::get(const PoolObjectParams& params) {
    start();
    return objectPool_->draw(params);
}

void Factory::clearPool() {
    objectPool_->clear();
}

std::shared_ptr<ObjectPool> Factory::poolOf(eng::State& state, const eng::ClassRef& type,
                                            const std::string& name, std::size_t growthStep) {
    if (!type.canCreate())
        throw std::logic_error("Pool " + name + ": the class " + type.name() + " cannot be made");
    return ObjectPool::make(state, name, growthStep, [type] {
        auto obj = type.create();
        // Game objects come finished from their class value; plain framework objects get their set-up here.
        if (obj && !dynamic_cast<Thing*>(obj.get())) obj->build();
        return obj;
    });
}

}  // namespace game
