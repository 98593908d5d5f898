#pragma once

#include <memory>

#include "engine/framework/GameObject.hpp"
#include "engine/physics/Space.hpp"

namespace game {

/// The gameplay state's physics world as a game object: added first, so each frame's contacts are stepped and
/// dispatched before any other object moves.
class PhysicsSpace final : public eng::GameObject {
  public:
    PhysicsSpace();

    void update(double dt) override;

    /// The world; shared so bodies can leave it safely while the state is torn down.
    const std::shared_ptr<eng::Space>& space() const { return space_; }

  private:
    std::shared_ptr<eng::Space> space_;
};

}  // namespace game
