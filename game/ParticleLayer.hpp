#pragma once

#include <memory>
#include <string>

#include "engine/framework/GameObject.hpp"

namespace eng {
class Sprite;
}  // namespace eng

namespace game {

/// A particle layer: a framework object whose view is an empty container at its render group.
class ParticleLayer final : public eng::GameObject {
  public:
    ParticleLayer(std::string name, unsigned group);
    eng::Sprite& container() const { return *container_; }

  private:
    std::shared_ptr<eng::Sprite> container_;
};

}  // namespace game
