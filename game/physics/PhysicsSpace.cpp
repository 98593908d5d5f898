/*
 * Steps the shared physics world once per update, with the frame time narrowed to float.
 */
#include "game/physics/PhysicsSpace.hpp"

namespace game {

PhysicsSpace::PhysicsSpace() : eng::GameObject("physicsSpace"), space_(std::make_shared<eng::Space>()) {
    setClassName("PhysicsSpace");
}

void PhysicsSpace::update(double dt) {
    space_->step(static_cast<float>(dt));
}

}  // namespace game
