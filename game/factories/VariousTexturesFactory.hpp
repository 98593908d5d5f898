#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/framework/ClassRef.hpp"
#include "game/factories/Factory.hpp"

namespace game {

/// A pool of pools keyed by texture name: each name gets its own pool of the class (growth step 1, 1 made
/// ahead), so every object keeps the picture of its first draw.
class VariousTexturesFactory final {
  public:
    VariousTexturesFactory(const eng::ClassRef& classType, eng::State& stateToAdd, std::string name);

    /// An object of the record's texture, or null (with a warning) when the record names none.
    std::shared_ptr<eng::GameObject> get(const PoolObjectParams& params);
    template <typename T>
    std::shared_ptr<T> getAs(const PoolObjectParams& params) {
        return std::dynamic_pointer_cast<T>(get(params));
    }
    std::size_t numDraws() const;
    std::size_t numFree() const;
    std::size_t numCreated() const;
    /// The sub-pools by texture name.
    const std::map<std::string, std::unique_ptr<Factory>>& pools() const { return pools_; }

  private:
    eng::ClassRef classType_;
    eng::State* state_;
    std::string name_;
    std::map<std::string, std::unique_ptr<Factory>> pools_;
};

}  // namespace game
