#pragma once

#include <cstddef>
#include <string>

#include "game/factories/Factory.hpp"

namespace game {

/// A pool of one pooled effect class, growth step 1, 3 made ahead.
class VFXFactory final : public Factory {
  public:
    static constexpr std::size_t MADE_AHEAD = 3;
    VFXFactory(const eng::ClassRef& projectileClass, eng::State& stateToAdd, const std::string& name);

  protected:
    void initialize() override;
};

}  // namespace game
