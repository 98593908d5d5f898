#pragma once

#include <string>

#include "game/factories/Factory.hpp"

namespace game {

/// A pool of one projectile class (Things built without adding themselves), growth step 1, 1 made ahead.
class ProjectileFactory final : public Factory {
  public:
    ProjectileFactory(const eng::ClassRef& projectileClass, eng::State& stateToAdd, const std::string& name);
};

}  // namespace game
