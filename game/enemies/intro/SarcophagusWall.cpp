/*
 * Counts hits, not damage: each one shakes the master, plays a sound, lowers destroyCount by one
 * and moves the clip towards its last frame. At 0 hit() runs onDieVFX() and does not kill the
 * wall; later hits return at once. The Sarcophagus checks its walls each frame and removes itself
 * when they are all destroyed.
 */
#include "game/enemies/intro/SarcophagusWall.hpp"

#include "engine/display/MovieClip.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"

namespace game {

SarcophagusWall::SarcophagusWall(Key key, const std::shared_ptr<Piece>& master)
    : Piece(key, "sarcophagusWall"), masterAtStart_(master) {}

void SarcophagusWall::initThing() {
    Piece::initThing();
    setPeName("pe_sarcophagus_wall");
    setGroup(GROUP_BEFORE_MOUNTING);
}

void SarcophagusWall::initViews() {
    Piece::initViews();
    auto view = FingerAssets::getImageOrClip("img_sarcophagus_wall", FingerAssets::DEFAULT_FPS, false, false);
    // Null when the view is not a MovieClip; hits then still count, without a change of frame.
    mc_ = std::dynamic_pointer_cast<eng::MovieClip>(view);
    addView(view);
}

void SarcophagusWall::afterConstruct() {
    Piece::afterConstruct();
    if (masterAtStart_) sarcophagus_ = masterAtStart_->ref();
    masterAtStart_.reset();
    // Held on the whole wall; each hit picks its frame.
    if (mc_) {
        mc_->stop();
        mc_->setCurrentFrame(0);
    }
    setGroup(GROUP_BEFORE_MOUNTING);
}

int SarcophagusWall::frameShown() const {
    return mc_ ? static_cast<int>(mc_->currentFrame()) : 0;
}

bool SarcophagusWall::hit(double /*value*/, double chargeValue) {
    if (destroyCount <= 0) return false;
    // The master gets 0 for both values, so it just shakes; the real chargeValue goes to
    // Thing::hit below.
    if (Thing* master = sarcophagus_.get()) master->hit(0, 0);
    // Maps x from 0..WIDTH to -1..1, so a wall in the middle of the stage gives 0.
    SoundSystemProxy::playSound(HIT_SOUND, std::nullopt, x() / StageSize::WIDTH * 2 - 1);
    Thing::hit(0, chargeValue);
    --destroyCount;
    if (mc_) {
        const double frames = static_cast<double>(mc_->numFrames());
        // The share of hits taken picks the frame, and the -1 makes the final hit land on the last
        // one. If 4 of 10 hits are taken and the clip has 5 frames, this gives 0.4 * 5 - 1 = 1;
        // early hits can fall below 0 and are held at frame 0.
        const int frame =
            static_cast<int>(double(PILLOW_MAX_COUNT - destroyCount) / PILLOW_MAX_COUNT * frames - 1);
        mc_->setCurrentFrame(static_cast<std::size_t>(frame < 0 ? 0 : frame));
    }
    if (destroyCount == 0) onDieVFX();
    return false;
}

void SarcophagusWall::handleBeginContactWithFinger(Finger& finger) {
    finger.disableHold();
}

void SarcophagusWall::handleEndContactWithFinger(Finger& finger) {
    finger.enableHold();
}

}  // namespace game
