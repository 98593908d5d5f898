/*
 * Carries a particle system and a clip through starting, stopping and removal. Two flags decide
 * the end: particlesStep() sets psFinished_ when its timer runs out, update() sets mcFinished_ on
 * the clip's last frame, and update() kills the effect when both are set. While paused_ is set
 * update() does nothing, so a stopped effect neither ages nor removes itself until play() or die()
 * clears it. The constructor puts both parts on the game clock and destroy() takes them off.
 */
#include "game/vfxs/VFX.hpp"

#include <cmath>
#include <numbers>

#include "engine/anim/Clock.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

VFX::VFX(Key /*key*/, std::shared_ptr<eng::ParticleSystem> particleSystem,
         std::shared_ptr<eng::MovieClip> clip, unsigned renderGroup, double emissionDuration)
    : eng::GameObject("VFX") {
    setClassName("VFX");
    // Without a gameplay state the effect stays an empty object that is never added, updated or shown.
    if (!VFXWorld::running()) return;
    built_ = true;
    if (particleSystem) {
        particleSystem_ = std::move(particleSystem);
        psGroup_ = renderGroup;
        particleSystemEmissionDuration_ = emissionDuration;
        // The timer covers the emission plus the longest particle life: 2 s of emission with a
        // lifespan of 1 and a variance of 0.5 gives 3.5 s. With the default infinite emission it
        // never runs out, and die() has to shorten it.
        psFinishTimer_ = particleSystemEmissionDuration_ + lifeOfParticles();
        VFXWorld::gameClock().add(particleSystem_);
        VFXWorld::addParticleSystem(particleSystem_, psGroup_);
        particleSystem_->start(particleSystemEmissionDuration_);
    } else {
        // A part that is absent counts as finished from the start, so it cannot hold back the kill
        // test in update().
        psFinished_ = true;
    }
    if (clip) {
        mc_ = std::move(clip);
        mc_->setPivotX(mc_->width() / 2);
        mc_->setPivotY(mc_->height() / 2);
        VFXWorld::gameClock().add(mc_);
        mc_->play();
    } else {
        mcFinished_ = true;
    }
    setUpdatesOn(true);
    setView(mc_);
    syncView();
    eng::GameObject::setGroup(static_cast<int>(renderGroup));
    VFX::stop();
}

VFX::~VFX() = default;

void VFX::attach(const std::shared_ptr<VFX>& self) {
    if (built_) VFXWorld::addVFX(self);
}

double VFX::lifeOfParticles() const {
    return particleSystem_ ? particleSystem_->lifespan() + particleSystem_->lifespanVariance() : 0;
}

void VFX::update(double dt) {
    if (paused_ || !built_) return;
    eng::GameObject::update(dt);
    particlesStep(dt);
    // Frames count from 0, so a clip of 8 frames ends at frame 7. A looping clip never passes this
    // test until die() turns its loop off.
    if (mc_ && !mc_->loop() && mc_->currentFrame() + 1 >= mc_->numFrames() && !mcFinished_) {
        // The clip disappears on its last frame.
        mc_->removeFromParent();
        setView(nullptr);
        mcFinished_ = true;
    }
    if (enableKill && !VFXWorld::isInCamera(x(), y(), SAFE_DIST_TO_REMOVE)) kill();
    // An effect built with neither particles nor clip has both flags set already, so it outlasts
    // its first running update only with enableKill off.
    if (enableKill && psFinished_ && mcFinished_) kill();
}

void VFX::particlesStep(double dt) {
    if (!particleSystem_) return;
    psFinishTimer_ -= dt;  // an infinite timer stays infinite
    if (psFinishTimer_ <= 0) psFinished_ = true;
}

void VFX::stop() {
    paused_ = true;
    if (mc_) {
        mc_->setVisible(false);
        mc_->pause();
    }
    if (particleSystem_) particleSystem_->stop();
}

// Calling this on a running effect sets the timer back to its full length. The clip takes
// visible() rather than true, so an effect hidden by its owner stays hidden.
void VFX::play() {
    paused_ = false;
    if (mc_) {
        mc_->setVisible(visible());
        mc_->play();
    }
    if (particleSystem_) {
        particleSystem_->start(particleSystemEmissionDuration_);
        psFinishTimer_ = particleSystemEmissionDuration_ + lifeOfParticles();
        psFinished_ = false;
    }
}

// Clearing paused_ lets update() run again and count the timer down. The halted clip of a stopped
// effect would never reach its last frame, so it is marked finished here.
void VFX::die() {
    if (paused_) {
        // A stopped effect shows nothing more: it only waits for the particles already out, then goes.
        paused_ = false;
        if (mc_) mcFinished_ = true;
    }
    if (particleSystem_) {
        particleSystem_->stop();
        // No more particles will come, so only the life of the youngest is left to wait for, even
        // if the timer was infinite.
        psFinishTimer_ = lifeOfParticles();
    }
    if (mc_) mc_->setLoop(false);
    enableKill = true;
    // A clip does not hold back an effect that also has particles.
    if (particleSystem_) mcFinished_ = true;
}

void VFX::destroy() {
    eng::GameObject::destroy();
    if (!built_) return;
    if (particleSystem_) {
        VFXWorld::gameClock().remove(particleSystem_.get());
        VFXWorld::removeParticleSystem(particleSystem_, psGroup_);
    }
    if (mc_) VFXWorld::gameClock().remove(mc_.get());
}

void VFX::syncView() {
    if (const auto& v = view()) {
        v->setPosition(x(), y());
        v->setRotation(rotation() * std::numbers::pi / 180);
    }
}

void VFX::setEffectView(std::shared_ptr<eng::DisplayObject> view) {
    if (const auto& old = this->view(); old && old != view) old->removeFromParent();
    setView(std::move(view));
    syncView();
    if (built_ && state()) VFXWorld::fileView(*this);
}

void VFX::setX(double x) {
    eng::GameObject::setX(x);
    // The system is not part of the view that syncView() moves, so its emitter has to be moved
    // separately.
    if (particleSystem_) particleSystem_->setEmitterX(x);
    syncView();
}

void VFX::setY(double y) {
    eng::GameObject::setY(y);
    if (particleSystem_) particleSystem_->setEmitterY(y);
    syncView();
}

void VFX::setRotation(double degrees) {
    eng::GameObject::setRotation(degrees);
    if (const auto& v = view()) v->setRotation(degrees * std::numbers::pi / 180);
}

void VFX::setVisible(bool on) {
    eng::GameObject::setVisible(on);
    // The effect's own clip shows only while running; another view follows the flag alone.
    if (const auto& v = view()) v->setVisible(on && (v != mc_ || !paused_));
}

void VFX::setGroup(int group) {
    eng::GameObject::setGroup(group);
    // The particle system stays in the layer chosen at construction.
    if (built_ && state()) VFXWorld::fileView(*this);
}

void VFX::playLoopingSound(const std::string& name) {
    if (soundInstance)
        soundInstance->resume();
    else
        soundInstance = VFXWorld::playSound(name);
}

void VFX::stopLoopingSound() {
    if (!soundInstance) return;
    soundInstance->stop();
    soundInstance.reset();
}

void VFX::endLoopingSound() {
    if (soundInstance) soundInstance->stop();
}

void VFX::setParticleColors(std::uint32_t startColor, std::uint32_t endColor) {
    if (!particleSystem_) return;
    particleSystem_->setStartColor(particleSystem_->startColor().withRgb(startColor));
    particleSystem_->setFinishColor(particleSystem_->finishColor().withRgb(endColor));
}

double VFX::screenX() const {
    return x() - VFXWorld::cameraX();
}
double VFX::screenY() const {
    return y() - VFXWorld::cameraY();
}
// This sets a world position once: with the camera at 300, a screen x of 20 becomes 320, and the
// effect shifts on screen when the camera moves on.
void VFX::setScreenX(double x) {
    setX(x + VFXWorld::cameraX());
}
void VFX::setScreenY(double y) {
    setY(y + VFXWorld::cameraY());
}

}  // namespace game
