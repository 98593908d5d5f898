/*
 * Enlarges a configured particle puff before the base constructor receives it, then plays it
 * together with a hit sound.
 */
#include "game/vfxs/VFXFingerHurt.hpp"

#include "engine/particles/ParticleSystem.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

namespace {

// The configuration's puff made bigger, denser and faster to spread.
std::shared_ptr<eng::ParticleSystem> hurtParticles() {
    // This runs while the base is being initialized, so it uses no member of the effect. Outside a
    // running world, or when no system comes back, the base receives null particles.
    if (!VFXWorld::running()) return nullptr;
    auto ps = VFXWorld::particleSystem("basic_particle", "ps_finger_hurt");
    if (!ps) return nullptr;
    ps->setStartSize(ps->startSize() * 3);
    ps->setMaxParticles(VFXFingerHurt::MAX_PARTICLES);
    ps->setRadialAcceleration(ps->radialAcceleration() * 2);
    return ps;
}

}  // namespace

VFXFingerHurt::VFXFingerHurt(Key key, double x, double y)
    : VFX(key, hurtParticles(), nullptr, RenderOrderGroup::FRONTMOST_FRONTGROUND, EMISSION) {
    setClassName("VFXFingerHurt");
    setParticleColors(0xFF0000, 0x554749);
    setPosition(x, y);
}

void VFXFingerHurt::play() {
    VFXWorld::playSound("sfx_hit_finger");
    VFX::play();
}

}  // namespace game
