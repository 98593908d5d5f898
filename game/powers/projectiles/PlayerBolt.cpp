/*
 * Gives pooled player shots their common behaviour, with body, clip and hit mark supplied by the
 * derived class. The constructor runs once per object, while initialize runs on each draw and
 * resets what a flight needs.
 */
#include "game/powers/projectiles/PlayerBolt.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/FingerAssets.hpp"

namespace game {

// The two strings are kept as pointers, not copied, so they must outlive the bolt; string literals
// do.
PlayerBolt::PlayerBolt(Key key, const char* body, const char* clip, std::uint32_t hitColor, int hitImageType)
    : PowerProjectile(key, 0, 0, 10, Adding::Later),
      body_(body),
      clip_(clip),
      hitColor_(hitColor),
      hitImageType_(hitImageType) {}

void PlayerBolt::initThing() {
    PowerProjectile::initThing();
    setPeName(body_);
}

void PlayerBolt::initViews() {
    addView(FingerAssets::getImageOrClip(clip_));
}

void PlayerBolt::afterConstruct() {
    PowerProjectile::afterConstruct();
    setAlly(true);
}

void PlayerBolt::initialize(const eng::Params* params) {
    PowerProjectile::initialize(params);
    speed = SPEED;
    // A pool filling ahead draws nothing to show.
    if (!pool()) return;
    // A view that is a single image fails the cast and stays as it is.
    if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(shownView()))
        clip->setCurrentFrame(eng::randomIndex(clip->numFrames()));
}

void PlayerBolt::onHitVfx(double /*xEnemy*/, double /*yEnemy*/) {
    // Marks the bolt's own position, not the enemy's centre.
    drawHitMark(x(), y(), hitColor_, hitImageType_);
}

}  // namespace game
