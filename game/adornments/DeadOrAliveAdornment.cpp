/*
 * Keeps two views of one prop and uses the view shown as its only record of being dead.
 * instantDead does the silent switch to the wreck; die wraps it with the subclass effect and the
 * signal.
 */
#include "game/adornments/DeadOrAliveAdornment.hpp"

#include <utility>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"

namespace game {

DeadOrAliveAdornment::DeadOrAliveAdornment(Key key, std::string aliveTexturesName,
                                           std::string deadTexturesName, double x, double y, std::string name)
    : Adornment(key, x, y, std::move(name)),
      deadTexturesName_(std::move(deadTexturesName)),
      aliveTexturesName_(std::move(aliveTexturesName)) {}

void DeadOrAliveAdornment::initViews() {
    Adornment::initViews();
    mcAlive = FingerAssets::getImageOrClip(aliveTexturesName_, CLIP_FPS);
    viewIdAlive = addView(mcAlive);
    mcDead = FingerAssets::getImageOrClip(deadTexturesName_, CLIP_FPS);
    viewIdDead = addView(mcDead);
}

DeadOrAliveAdornment& DeadOrAliveAdornment::instantDead() {
    changeView(viewIdDead);
    disableCollisions();
    return *this;
}

bool DeadOrAliveAdornment::isDead() const {
    // Both ids are 0 until initViews has run; the second test makes the answer false during that
    // time.
    return currentView() == viewIdDead && viewIdDead != viewIdAlive;
}

void DeadOrAliveAdornment::die(bool /*reward*/) {
    if (isDead()) return;
    // Switching first makes isDead true for the effect and the listeners, so a die called from
    // either returns at once.
    instantDead();
    onDieVFX();
    signalDestroyed().dispatch();
}

}  // namespace game
