/*
 * Runs an engine as a two-state target whose state is simply the view it shows. Hits add up in a
 * private damage count, not in the piece's life; when the count reaches the limit the view changes
 * to off and an explosion is spawned. turnOn() reverses this and can be repeated, so the same
 * engine object serves for many rounds.
 */
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerEngine.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/FingerAssets.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/factories/VFXFactory.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

DaddyFlyingSaucerEngine::DaddyFlyingSaucerEngine(Key key) : Piece(key, "DaddyFlyingSaucerEngine") {}

void DaddyFlyingSaucerEngine::initThing() {
    Piece::initThing();
    setPeName("pe_daddy_flying_saucer_engine");
    setScorePoints(0);
}

void DaddyFlyingSaucerEngine::initCollisionInfo() {
    // The player's powers only: the avatar never touches an engine.
    addCollisionGroup(CollisionGroups::PIECE);
    // Piece::initCollisionInfo() is deliberately not called, so these two categories are the ones
    // set here.
    addCollisionMask(CollisionGroups::POWER_ALLY);
}

void DaddyFlyingSaucerEngine::initViews() {
    Piece::initViews();
    // The order must match VIEW_ON and VIEW_OFF, since isOn() compares the view's index.
    addView(FingerAssets::getImageOrClip("img_daddy_flying_saucer_engines_on", CLIP_FPS));
    addView(FingerAssets::getImageOrClip("img_daddy_flying_saucer_engines_off", CLIP_FPS));
}

void DaddyFlyingSaucerEngine::afterConstruct() {
    Piece::afterConstruct();
    // The four engines do not spin in step.
    if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(shownView()); clip && clip->numFrames() > 0)
        clip->setCurrentFrame(eng::randomIndex(clip->numFrames()));
}

void DaddyFlyingSaucerEngine::initialize(const eng::Params* params) {
    Piece::initialize(params);
    setOutOfScreenDestroyEnabled(false);
    setOutOfScreenDestructionEnabledWhenEnterScreen(false);
}

bool DaddyFlyingSaucerEngine::isOn() const {
    return currentView() == VIEW_ON;
}

void DaddyFlyingSaucerEngine::turnOn() {
    changeView(VIEW_ON);
    // Also wipes partial damage: an engine at 15 that is still running starts again from 0.
    damaged_ = 0;
}

bool DaddyFlyingSaucerEngine::hit(double value, double /*chargeValue*/) {
    if (!isOn()) return false;
    // Hits of 12 and 9 make 21 and switch it off; the extra 1 is dropped, not carried into the
    // next round.
    damaged_ += value;
    Piece::hit(0, 1);
    if (damaged_ >= MAX_DAMAGE) {
        changeView(VIEW_OFF);
        damaged_ = 0;
        if (Factories::vfxExplosionFactory) {
            PoolObjectParams record;
            record.x = x();
            record.y = y();
            // One group above the engine's own.
            record.group = group() + 1;
            Factories::vfxExplosionFactory->get(record);
        }
    }
    return false;
}

}  // namespace game
