#include "game/vfxs/VFXWorld.hpp"

#include "engine/display/MovieClip.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/FingerState.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/factories/Factories.hpp"

namespace game {

FingerState* VFXWorld::state() {
    return FingerState::state();
}

bool VFXWorld::addVFX(const std::shared_ptr<eng::GameObject>& effect) {
    auto* s = state();
    if (!s) return false;
    const bool open = s->objectAdditionEnabled();
    s->addVFX(effect);
    return open;
}

bool VFXWorld::add(const std::shared_ptr<eng::GameObject>& object) {
    auto* s = state();
    if (!s) return false;
    const bool open = s->objectAdditionEnabled();
    s->add(object);
    return open;
}

void VFXWorld::fileView(eng::GameObject& object) {
    if (auto* s = state()) s->fileView(object);
}

void VFXWorld::addParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) {
    if (auto* s = state()) s->addParticleSystem(ps, group);
}

void VFXWorld::removeParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) {
    if (auto* s = state()) s->removeParticleSystem(ps, group);
}

double VFXWorld::cameraX() {
    return state() ? FingerState::getCameraPosition().x : 0;
}
double VFXWorld::cameraY() {
    return state() ? FingerState::getCameraPosition().y : 0;
}

bool VFXWorld::isInCamera(double x, double y, double margin) {
    auto* s = state();
    return !s || s->isInCamera(x, y, margin);
}

double VFXWorld::stageWidth() {
    return StageSize::WIDTH;
}
double VFXWorld::stageHeight() {
    return StageSize::HEIGHT;
}

void VFXWorld::screenFlash(std::uint32_t color, double duration) {
    if (state()) FingerState::screenFlash(color, duration);
}

void VFXWorld::screenFlash() {
    if (state()) FingerState::screenFlash();
}

void VFXWorld::shakeScreen(double force, double duration) {
    if (state()) FingerState::shakeScreen(force, duration);
}

void VFXWorld::drawExplosion(double x, double y, int group) {
    if (!state() || !Factories::vfxExplosionFactory) return;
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

std::shared_ptr<eng::MovieClip> VFXWorld::clip(const std::string& prefix, double fps, bool loop) {
    auto frames = textures(prefix);
    if (frames.empty()) return nullptr;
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
    return worldX / stageWidth() * 2 - 1;
}

}  // namespace game
