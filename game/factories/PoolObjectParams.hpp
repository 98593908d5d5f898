#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Name.hpp"
#include "engine/core/Ref.hpp"
#include "engine/framework/ClassRef.hpp"
#include "engine/framework/Params.hpp"

namespace game {

class Thing;

/// The parameter record of game objects and pools: each present field is written into the property of the
/// same name at build and at every draw; absent ones leave the property as it was.
struct PoolObjectParams : eng::Params {
    std::optional<double> screenX;  ///< screen position instead of world x
    std::optional<double> screenY;
    std::optional<double> radius;  ///< default body: a circle of this radius when not 0
    std::optional<double> width;   ///< default body: a box of width x height
    std::optional<double> height;
    std::optional<double> direction;  ///< degrees: 0 down the screen, 90 left, 180 up, 270 right
    std::optional<double> speed;
    std::optional<double> amount;        ///< points a score pop-up shows
    std::optional<std::uint32_t> color;  ///< 24-bit tint
    std::optional<int> imageType;        ///< hit mark picture
    std::optional<int> generationsToCreate;
    std::optional<double> lifeSpan;
    std::optional<bool> multiplyToRight;
    std::optional<bool> multiplyToLeft;
    std::optional<double> xAmplitude;
    std::optional<double> sinFrequence;
    std::optional<bool> targeted;
    eng::Ref<Thing> thingToNotHit;
    std::optional<bool> basicTexture;             ///< shadows: the default picture
    std::optional<eng::Name> textureName;         ///< kept in the name table: pictures are a fixed set
    std::optional<eng::Name> contourTextureName;  ///< safe-ground tiles: their outline
    std::optional<double> pivotX;
    std::optional<double> pivotY;
    std::optional<double> parallax;  ///< foreground props
    std::optional<bool> right;
    std::optional<eng::ClassRef> type;  ///< per-class pools: the class wanted

    /// A record placing an object at world (x, y).
    static std::shared_ptr<const PoolObjectParams> at(double x, double y) {
        auto record = std::make_shared<PoolObjectParams>();
        record->x = x;
        record->y = y;
        return record;
    }
};

}  // namespace game
