/*
 * Forwards the effects' requests to the current gameplay world and to the asset, sound and clock
 * services. World calls go through one lookup made afresh each time, so no world pointer is kept
 * between calls. With no displaying world they do nothing or return a neutral value. Asset, sound
 * and clock calls skip that lookup, which is why some effects test running() before they ask for a
 * clip.
 */
#include "game/vfxs/VFXWorld.hpp"

#include "engine/display/MovieClip.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/hud/HUD.hpp"

namespace game {

namespace {

// The running gameplay when it shows effects; the small worlds of tests take none.
GameplayWorld* shown() {
    auto* world = GameplayWorld::current();
    return world && world->hasDisplay() ? world : nullptr;
}

}  // namespace

bool VFXWorld::running() {
    return shown() != nullptr;
}

bool VFXWorld::addVFX(const std::shared_ptr<eng::GameObject>& effect) {
    auto* w = shown();
    // False means either that there is no displaying world or that the world itself turned the
    // effect down.
    return w && w->addEffect(effect);
}

bool VFXWorld::add(const std::shared_ptr<eng::GameObject>& object) {
    auto* w = shown();
    return w && w->addObject(object);
}

void VFXWorld::fileView(eng::GameObject& object) {
    if (auto* w = shown()) w->fileView(object);
}

void VFXWorld::addParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) {
    if (auto* w = shown()) w->addParticleSystem(ps, group);
}

void VFXWorld::removeParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) {
    if (auto* w = shown()) w->removeParticleSystem(ps, group);
}

double VFXWorld::cameraX() {
    auto* w = shown();
    return w ? w->cameraPosition().x : 0;
}
double VFXWorld::cameraY() {
    auto* w = shown();
    return w ? w->cameraPosition().y : 0;
}

bool VFXWorld::isInCamera(double x, double y, double margin) {
    auto* w = shown();
    // With no world the point counts as in view, so a caller that drops unseen effects keeps this
    // one.
    return !w || w->isInCamera(x, y, margin);
}

double VFXWorld::stageWidth() {
    // A constant of the stage, so panOf also works with no world.
    return StageSize::WIDTH;
}
double VFXWorld::stageHeight() {
    return StageSize::HEIGHT;
}

void VFXWorld::screenFlash(std::uint32_t color, double duration) {
    if (auto* w = shown()) w->screenFlash(color, duration);
}

void VFXWorld::screenFlash() {
    // Leaves colour and duration to the world's own defaults.
    if (auto* w = shown()) w->screenFlash();
}

void VFXWorld::shakeScreen(double force, double duration) {
    if (auto* w = shown()) w->shakeScreen(force, duration);
}

void VFXWorld::announce(const std::string& message, std::uint32_t color) {
    // A world can be present without a HUD, so both are checked before the message is passed on.
    if (auto* w = shown(); w && w->headsUpDisplay()) w->headsUpDisplay()->announceMessage(message, color);
}

void VFXWorld::drawExplosion(double x, double y, int group) {
    // Needs both a displaying world and the explosion pool; if either is absent the request is
    // dropped silently.
    if (!shown() || !Factories::vfxExplosionFactory) return;
    PoolObjectParams record;
    record.x = x;
    record.y = y;
    record.group = group;
    Factories::vfxExplosionFactory->get(record);
}

eng::Clock& VFXWorld::gameClock() {
    return CustomRenderer::instance().gameClock();
}

std::vector<std::shared_ptr<eng::Texture>> VFXWorld::textures(const std::string& prefix) {
    return FingerAssets::getTextures(prefix);
}

std::shared_ptr<eng::Texture> VFXWorld::texture(const std::string& name) {
    return FingerAssets::getTexture(name);
}

std::shared_ptr<eng::MovieClip> VFXWorld::clip(std::string_view prefix, double fps, bool loop) {
    auto frames = FingerAssets::getFrames(prefix);
    // Callers must be ready for null. The test has to come before the frames are moved into the
    // clip.
    if (frames->empty()) return nullptr;
    auto clip = std::make_shared<eng::MovieClip>(std::move(frames), fps);
    clip->setLoop(loop);
    return clip;
}

std::shared_ptr<eng::ParticleSystem> VFXWorld::particleSystem(const std::string& textureName,
                                                              const std::string& configName) {
    return FingerAssets::instance().getParticleSystem(textureName, configName);
}

std::shared_ptr<eng::SoundInstance> VFXWorld::playSound(const std::string& name, std::optional<double> volume,
                                                        std::optional<double> pan) {
    return SoundSystemProxy::playSound(name, volume, pan);
}

double VFXWorld::panOf(double worldX) {
    // Maps the stage linearly to -1 to 1: x = 0 gives -1, half the width gives 0, the full width
    // gives 1. Nothing is clamped, so a point beyond the edges gives a value outside that range.
    return worldX / stageWidth() * 2 - 1;
}

}  // namespace game
