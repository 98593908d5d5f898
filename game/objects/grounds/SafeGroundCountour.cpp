/*
 * Makes the outline of a ground tile: make() builds a sprite from a record holding the texture
 * name, sets its pivot and group, and adds it to the running gameplay state if there is one.
 */
#include "game/objects/grounds/SafeGroundCountour.hpp"

#include "engine/display/DisplayObject.hpp"
#include "engine/framework/State.hpp"
#include "game/GameplayWorld.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace game {

SafeGroundCountour::SafeGroundCountour(std::string name) : UncertainTextureSprite(std::move(name)) {
    setClassName("SafeGroundCountour");
    setUpdatesOn(false);
}

std::shared_ptr<SafeGroundCountour> SafeGroundCountour::make(const std::string& name,
                                                             const std::string& textureName, double pivotX,
                                                             double pivotY) {
    auto contour = std::make_shared<SafeGroundCountour>(name);
    auto record = std::make_shared<PoolObjectParams>();
    record->textureName = textureName;
    contour->build(record);
    // The pivot is set after build(), and only if that left a picture. The tile passes its own
    // anchor, so giving both the same position lines them up.
    if (const auto& picture = contour->picture()) {
        picture->setPivotX(pivotX);
        picture->setPivotY(pivotY);
    }
    contour->setGroup(GROUP);
    if (auto* world = GameplayWorld::current()) world->objectState().add(contour);
    return contour;
}

}  // namespace game
