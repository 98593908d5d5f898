#pragma once

#include "engine/physics/InteractionFilter.hpp"
#include "engine/physics/PhysicsVec.hpp"

namespace eng {

/// How a new body starts: where it is, whether it is in the space, its filter and the game's handle.
struct BodyDef {
    PhysicsVec position;
    float angle = 0;  // degrees, clockwise on screen
    bool enabled = true;
    InteractionFilter filter;
    void* userData = nullptr;
};

}  // namespace eng
