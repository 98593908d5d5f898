#pragma once

#include <memory>
#include <string>

#include "game/factories/UncertainTextureSprite.hpp"

namespace game {

/// The outline drawn under a safe-ground tile (render group 1, beneath every tile). It has no behaviour of
/// its own: its tile moves, shows and hides it; it lives as long as the gameplay state.
class SafeGroundCountour final : public UncertainTextureSprite {
  public:
    static constexpr int GROUP = 1;

    explicit SafeGroundCountour(std::string name);

    /// A new outline of the texture whose picture is pivoted on (pivotX, pivotY), added to the gameplay
    /// state.
    static std::shared_ptr<SafeGroundCountour> make(const std::string& name, const std::string& textureName,
                                                    double pivotX, double pivotY);
};

}  // namespace game
