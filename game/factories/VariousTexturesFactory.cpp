/*
 * Sends each request to the pool of its texture name, building and starting that pool when the
 * name first appears. The counters sum over the sub-pools, so their totals cover every texture
 * requested so far.
 */
#include "game/factories/VariousTexturesFactory.hpp"

#include "engine/core/Log.hpp"

namespace game {

VariousTexturesFactory::VariousTexturesFactory(const eng::ClassRef& classType, eng::State& stateToAdd,
                                               std::string name)
    : classType_(classType), state_(&stateToAdd), name_(std::move(name)) {}

std::shared_ptr<eng::GameObject> VariousTexturesFactory::get(const PoolObjectParams& params) {
    if (!params.textureName || params.textureName->empty()) {
        eng::log::debug(
            "WARNING: Requested for a pooled object in a VariousTexturesFactory without a .textureName!");
        return nullptr;
    }
    // A new name gets an empty slot here, which the branch below fills. The counters dereference
    // every entry without a check, so no slot may stay null.
    auto& slot = pools_[*params.textureName];
    if (!slot) {
        slot = std::make_unique<Factory>(*state_, Factory::poolOf(*state_, classType_, name_, 1));
        slot->start();
    }
    return slot->get(params);
}

std::size_t VariousTexturesFactory::numDraws() const {
    std::size_t n = 0;
    for (const auto& [k, f] : pools_) n += f->objectPool()->numDraws();
    return n;
}

std::size_t VariousTexturesFactory::numFree() const {
    std::size_t n = 0;
    for (const auto& [k, f] : pools_) n += f->objectPool()->numFree();
    return n;
}

std::size_t VariousTexturesFactory::numCreated() const {
    std::size_t n = 0;
    for (const auto& [k, f] : pools_) n += f->objectPool()->numCreated();
    return n;
}

}  // namespace game
