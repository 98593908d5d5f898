#include "game/powers/Power1SquareExplosion.hpp"

#include <algorithm>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace game {

namespace {

std::shared_ptr<const eng::Params> at(double x, double y) {
    auto record = std::make_shared<PoolObjectParams>();
    record->x = x;
    record->y = y;
    return record;
}

}  // namespace

Power1SquareExplosion::Power1SquareExplosion(Key key, double x, double y)
    : Power(key, "miniExplosion", at(x, y)) {}

void Power1SquareExplosion::initThing() {
    Power::initThing();
    chooseSide(false);
    setPeName("pe_power_square_explosion");
    texturesName = "img_power_square_explosion";
}

void Power1SquareExplosion::initViews() {
    // As many frames a second as it has frames: the picture lasts the explosion's second.
    const auto frames = FingerAssets::getTextureNames(texturesName).size();
    addView(FingerAssets::getImageOrClip(texturesName, static_cast<double>(std::max<std::size_t>(frames, 1)),
                                         false, false));
}

void Power1SquareExplosion::afterConstruct() {
    Power::afterConstruct();
    SoundSystemProxy::playSound(SOUND, std::nullopt, x() / StageSize::WIDTH * 2 - 1);
    disableCollisions();
}

void Power1SquareExplosion::update(double dt) {
    Power::update(dt);
    age_ += dt;
    const bool damaging =
        age_ > EXPLOSION_DURATION * BODY_DELAY_FACTOR && age_ < EXPLOSION_DURATION * BODY_DISABLE_FACTOR;
    if (damaging && !isActive())
        enableCollisions();
    else if (!damaging && isActive())
        disableCollisions();
    if (age_ > EXPLOSION_DURATION) kill();
}

}  // namespace game
