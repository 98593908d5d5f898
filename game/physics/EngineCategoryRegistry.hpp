#pragma once

#include <cstdint>
#include <string_view>

#include "engine/physics/CollisionCategories.hpp"
#include "game/physics/CategoryRegistry.hpp"

namespace game {

/// The category registry of the running game, on the engine's named categories. It lives as long as the game:
/// names registered by the first gameplay set-up keep their bits in every later one.
class EngineCategoryRegistry final : public CategoryRegistry {
  public:
    /// The game's one registry.
    static EngineCategoryRegistry& instance();

    std::uint32_t add(std::string_view name) override { return categories_.add(name); }
    std::uint32_t bit(std::string_view name) const override {
        return categories_.has(name) ? categories_.bit(name) : 0;
    }
    /// The engine's table underneath.
    const eng::CollisionCategories& categories() const { return categories_; }

  private:
    eng::CollisionCategories categories_;
};

}  // namespace game
