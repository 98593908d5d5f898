/*
 * Specialises the ground tile with a fixed body, view and outline, and picks a random frame rate
 * and starting frame so that neighbouring tiles do not animate in step.
 */
#include "game/objects/grounds/SmallGround.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/FingerAssets.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace game {

SmallGround::SmallGround(Key key, std::string name, std::shared_ptr<const eng::Params> params)
    : SafeGround(key, std::move(name), std::move(params)) {}

eng::ClassRef SmallGround::classRef() {
    return Thing::classOf<SmallGround>("SmallGround");
}

void SmallGround::initThing() {
    SafeGround::initThing();
    setPeName(BODY);
}

void SmallGround::initViews() {
    SafeGround::initViews();
    // The cast drops the fraction: a draw of 0.5 gives 7.5 and so 7 frames a second.
    const int fps = static_cast<int>(MIN_FPS + eng::random01() * FPS_SPREAD);
    addView(FingerAssets::getImageOrClip(VIEW, fps));
}

void SmallGround::afterConstruct() {
    SafeGround::afterConstruct();
    // The view was started at its first frame: jump to a random one.
    if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(shownView()))
        clip->setCurrentFrame(eng::randomIndex(clip->numFrames()));
}

void SmallGround::initialize(const eng::Params* params) {
    // Works on a copy, so the caller's record keeps its own outline name while this tile always
    // uses CONTOUR.
    PoolObjectParams record;
    if (const auto* given = eng::paramsAs<PoolObjectParams>(params)) record = *given;
    record.contourTextureName = CONTOUR;
    SafeGround::initialize(&record);
}

}  // namespace game
