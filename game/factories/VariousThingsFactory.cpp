/*
 * Hands out pooled objects by class, keeping one started pool per class in a small list that is
 * searched in order. Each pool is a ClassPool, which passes its create, recycle, dispose and
 * destroy notices back to the owner, so a subclass overrides the hooks once for all classes.
 */
#include "game/factories/VariousThingsFactory.hpp"

#include "engine/core/Log.hpp"

namespace game {

/// A Factory whose notifications go to the owning VariousThingsFactory's hooks.
class VariousThingsFactory::ClassPool final : public Factory {
  public:
    ClassPool(VariousThingsFactory& owner, eng::State& state, std::shared_ptr<ObjectPool> pool)
        : Factory(state, std::move(pool)), owner_(owner) {}

  protected:
    void handleCreate(eng::GameObject& o, const PoolObjectParams* p) override { owner_.handleCreate(o, p); }
    void handleRecycle(eng::GameObject& o, const PoolObjectParams& p) override { owner_.handleRecycle(o, p); }
    void handleDispose(eng::GameObject& o) override { owner_.handleDispose(o); }
    void handleDestroy(eng::GameObject& o) override { owner_.handleDestroy(o); }

  private:
    // The owner holds this pool in factories_ and cannot be copied, so the reference stays good
    // for the pool's life.
    VariousThingsFactory& owner_;
};

VariousThingsFactory::VariousThingsFactory(eng::State& stateToAdd, std::string name)
    : state_(&stateToAdd), name_(std::move(name)) {}

std::shared_ptr<eng::GameObject> VariousThingsFactory::get(PoolObjectParams& params) {
    if (!params.type || !*params.type) {
        eng::log::debug("WARNING: Requested for a pooled object in a VariousThingsFactory without a .type!");
        return nullptr;
    }
    // A copy, because params.type is reset before the pool is asked.
    const eng::ClassRef type = *params.type;
    ClassFactory* found = nullptr;
    for (auto& cf : factories_)
        if (cf.type == type) {
            found = &cf;
            break;
        }
    if (!found) {
        auto factory =
            std::make_unique<ClassPool>(*this, *state_, Factory::poolOf(*state_, type, type.name()));
        factory->start();
        factories_.push_back({type, std::move(factory)});
        // Points into the vector, so it holds only until the next push_back; it is used at once
        // and not stored.
        found = &factories_.back();
    }
    // This changes the caller's record: using it for a second get needs the type set again, or
    // that call returns null.
    params.type.reset();
    return found->factory->get(params);
}

std::size_t VariousThingsFactory::numDraws() const {
    std::size_t n = 0;
    for (const auto& cf : factories_) n += cf.factory->objectPool()->numDraws();
    return n;
}

std::size_t VariousThingsFactory::numFree() const {
    std::size_t n = 0;
    for (const auto& cf : factories_) n += cf.factory->objectPool()->numFree();
    return n;
}

std::size_t VariousThingsFactory::numCreated() const {
    std::size_t n = 0;
    for (const auto& cf : factories_) n += cf.factory->objectPool()->numCreated();
    return n;
}

void VariousThingsFactory::clearPools() {
    for (auto& cf : factories_) cf.factory->clearPool();
}

}  // namespace game
