/*
 * Sets up a framework object around an empty container sprite that takes no touches.
 */
#include "game/ParticleLayer.hpp"

#include <utility>

#include "engine/display/Sprite.hpp"

namespace game {

ParticleLayer::ParticleLayer(std::string name, unsigned group) : eng::GameObject(std::move(name)) {
    setClassName("ParticleLayer");
    container_ = std::make_shared<eng::Sprite>();
    // Read through this->name() because the parameter has already been moved from.
    container_->setName(this->name());
    container_->setTouchable(false);
    setView(container_);
    setGroup(static_cast<int>(group));
}

}  // namespace game
