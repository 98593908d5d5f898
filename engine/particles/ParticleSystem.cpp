/*
 * Simulates and draws the particles of one emitter in a pool whose first numParticles_ slots are
 * alive. advanceTime drives it: it ages the living, closes the gaps left by the dead, makes the
 * births due in the frame and finally reports completion. initParticle draws a particle's random
 * values and turns them into rates of change per second, which advanceParticle applies. start and
 * stop just set the emission time that advanceTime uses up, so nothing is born or reported until
 * its next call.
 */
#include "engine/particles/ParticleSystem.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/Random.hpp"
#include "engine/display/Renderer.hpp"
#include "engine/display/Texture.hpp"

namespace eng {

namespace {

constexpr double kMinSize = 0.1;       // a shrinking particle never turns inside out
constexpr double kMinDistance = 0.01;  // radial and tangential pulls need a direction
// Sums of frame times drift: a birth or an emission end due within this of a frame's end counts as on it.
constexpr double kTimeEpsilon = 1e-9;

double radians(double degrees) {
    return degrees * (std::numbers::pi / 180);
}

// A draw in [-1, 1) for a variance.
double spread() {
    return random01() * 2 - 1;
}

// Each channel gets its own draw and the result is not clamped: 0.9 with a variance of 0.3 lies
// between 0.6 and 1.2. Clamping waits until drawing.
ParticleColor vary(const ParticleColor& base, const ParticleColor& variance) {
    ParticleColor c;
    c.r = base.r + variance.r * spread();
    c.g = base.g + variance.g * spread();
    c.b = base.b + variance.b * spread();
    c.a = base.a + variance.a * spread();
    return c;
}

// Without the clamp, a value outside 0..1 would spill into the neighbouring channels when packed.
// 0.5 gives 127.5, which rounds to 128.
std::uint32_t channel(double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleConfig config, std::shared_ptr<Texture> texture)
    : config_(std::move(config)), texture_(std::move(texture)) {
    // A negative count would turn into a huge unsigned size, hence the max.
    particles_.resize(static_cast<std::size_t>(std::max(config_.maxParticles, 0)));
    setBlendMode(config_.blendMode());
}

std::shared_ptr<ParticleSystem> ParticleSystem::fromXml(std::string_view xml,
                                                        std::shared_ptr<Texture> texture,
                                                        std::string_view fileName) {
    return std::make_shared<ParticleSystem>(ParticleConfig::parseOrWarn(xml, fileName), std::move(texture));
}

void ParticleSystem::start() {
    start(config_.duration);
}

void ParticleSystem::start(double duration) {
    if (!isEmitting()) frameTime_ = 0;  // the first particle comes at once
    emissionTime_ = (duration < 0 || std::isinf(duration)) ? kInfinite : duration;
    completePending_ = true;
}

void ParticleSystem::stop() {
    emissionTime_ = 0;
}

void ParticleSystem::setMaxParticles(std::size_t n) {
    n = std::min<std::size_t>(n, ParticleConfig::kMaxParticlesLimit);
    particles_.resize(n);
    // Shrinking cuts slots off the end, so the living count must follow, or later loops would read
    // past the vector.
    if (numParticles_ > n) numParticles_ = n, extentChanged();
    config_.maxParticles = static_cast<int>(n);
}

double ParticleSystem::emissionRate() const {
    // The override wins even when it is 0.
    if (rateOverride_) return *rateOverride_;
    if (config_.emissionRate) return *config_.emissionRate;
    return lifespan() > 0 ? static_cast<double>(capacity()) / lifespan() : 0;
}

// Overwrites the whole slot, which may hold the remains of a dead particle; on false it has
// written nothing.
bool ParticleSystem::initParticle(Particle& p) const {
    const ParticleConfig& c = config_;
    const double life = c.particleLifespan + c.particleLifespanVariance * spread();
    // A life span of 0.5 with a variance of 1 draws from -0.5 up to 1.5, so some births fail. The
    // test must come before the rates below, which divide by life.
    if (!(life > 0)) return false;
    p.currentTime = 0;
    p.totalTime = life;

    // The start stays at the emitter, without the position variance: it is the centre for the
    // pulls and the orbit.
    p.startX = emitterX_;
    p.startY = emitterY_;
    p.x = emitterX_ + c.sourcePositionVarianceX * spread();
    p.y = emitterY_ + c.sourcePositionVarianceY * spread();

    const double angle = radians(c.angle + c.angleVariance * spread());
    const double speed = c.speed + c.speedVariance * spread();
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);

    p.emitRadius = c.maxRadius + c.maxRadiusVariance * spread();
    // Change per second: going from radius 100 to 20 over 2 s gives -40.
    p.emitRadiusDelta = (c.minRadius + c.minRadiusVariance * spread() - p.emitRadius) / life;
    p.emitRotation = angle;
    p.emitRotationDelta = radians(c.rotatePerSecond + c.rotatePerSecondVariance * spread());
    // The orbit replaces the position drawn above, so the source position variance has no effect
    // here.
    if (c.emitterType == ParticleConfig::EmitterType::Radial) {
        p.x = p.startX + std::cos(p.emitRotation) * p.emitRadius;
        p.y = p.startY + std::sin(p.emitRotation) * p.emitRadius;
    }

    p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * spread();
    p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * spread();

    const double startSize = std::max(kMinSize, c.startParticleSize + c.startParticleSizeVariance * spread());
    const double finishSize =
        std::max(kMinSize, c.finishParticleSize + c.finishParticleSizeVariance * spread());
    p.size = startSize;
    p.sizeDelta = (finishSize - startSize) / life;

    const double rotStart = radians(c.rotationStart + c.rotationStartVariance * spread());
    const double rotEnd = radians(c.rotationEnd + c.rotationEndVariance * spread());
    p.rotation = rotStart;
    p.rotationDelta = (rotEnd - rotStart) / life;

    const ParticleColor from = vary(c.startColor, c.startColorVariance);
    const ParticleColor to = vary(c.finishColor, c.finishColorVariance);
    p.color = from;
    p.colorDelta = {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life,
                    (to.a - from.a) / life};
    return true;
}

bool ParticleSystem::advanceParticle(Particle& p, double dt) const {
    // The last step is cut to the life left, so size and colour do not run past their finish
    // values. With 0.3 s left and dt 0.5, the particle moves on by 0.3 s.
    dt = std::min(dt, p.totalTime - p.currentTime);
    p.currentTime += dt;

    if (config_.emitterType == ParticleConfig::EmitterType::Radial) {
        p.emitRotation += p.emitRotationDelta * dt;
        p.emitRadius += p.emitRadiusDelta * dt;
        p.x = p.startX + std::cos(p.emitRotation) * p.emitRadius;
        p.y = p.startY + std::sin(p.emitRotation) * p.emitRadius;
    } else {
        const double dx = p.x - p.startX, dy = p.y - p.startY;
        // At the emission point dx and dy are 0; the floor avoids 0 / 0 and leaves no pull there.
        const double dist = std::max(kMinDistance, std::sqrt(dx * dx + dy * dy));
        const double ux = dx / dist, uy = dy / dist;
        // (ux, uy) points away from the emission point and (-uy, ux) is that direction turned a
        // quarter. At offset (10, 0), radial acceleration pushes along +x and tangential along +y.
        const double ax = config_.gravityX + ux * p.radialAcceleration - uy * p.tangentialAcceleration;
        const double ay = config_.gravityY + uy * p.radialAcceleration + ux * p.tangentialAcceleration;
        p.velocityX += ax * dt;
        p.velocityY += ay * dt;
        p.x += p.velocityX * dt;
        p.y += p.velocityY * dt;
    }

    p.size += p.sizeDelta * dt;
    p.rotation += p.rotationDelta * dt;
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
    return p.currentTime < p.totalTime;
}

void ParticleSystem::advanceTime(double dt) {
    if (!(dt > 0)) return;
    // Living particles move: the containers above work out their extent again when asked.
    if (numParticles_ > 0) extentChanged();

    for (std::size_t i = 0; i < numParticles_;) {
        if (advanceParticle(particles_[i], dt)) {
            ++i;
        } else {
            // i stays put, because the particle swapped in has not been advanced yet.
            particles_[i] = particles_[--numParticles_];  // order does not matter: swap the last in
        }
    }

    if (emissionTime_ > 0) {
        const double rate = emissionRate();
        if (rate > 0 && std::isfinite(rate)) {
            const double interval = 1 / rate;
            // Only the part of the frame inside the emission window emits, so a puff does not depend on dt.
            const double window = std::min(dt, emissionTime_);
            // frameTime_ is how long ago the next birth was due, negative while it lies ahead. At
            // rate 10, a first frame of 0.25 s makes births aged 0.25, 0.15 and 0.05 s and leaves
            // -0.05, so the next is due in 0.05 s.
            frameTime_ += window;
            // At most as many births per frame as the system holds: a huge rate or particles that die at
            // birth cannot keep a frame busy. Births beyond those are the frame's oldest; they are skipped.
            const auto most = static_cast<double>(capacity());
            if (frameTime_ > kTimeEpsilon && std::floor((frameTime_ - kTimeEpsilon) / interval) + 1 > most) {
                // newest is the lateness of the last birth due. With frameTime_ 0.25, interval 0.1
                // and a capacity of 2, it is 0.05 and frameTime_ becomes 0.15, which skips the
                // birth due 0.25 s ago.
                const double newest = kTimeEpsilon + std::fmod(frameTime_ - kTimeEpsilon, interval);
                // An interval far below the time epsilon still leaves the births it may make due.
                frameTime_ = std::max(newest + (most - 1) * interval, 2 * kTimeEpsilon);
            }
            for (std::size_t births = 0;
                 births < capacity() && frameTime_ > kTimeEpsilon && numParticles_ < capacity(); ++births) {
                Particle& p = particles_[numParticles_];
                // Time after the window counts too: with dt 0.25 and 0.1 s of emission left, a
                // birth at the frame's start has age 0.25, not 0.1.
                const double age = dt - (window - frameTime_);  // born that long before the frame's end
                // The slot is claimed once the particle has outlived its age; if not, the next
                // attempt reuses it. The birth's turn is used up either way.
                if (initParticle(p) && advanceParticle(p, age)) ++numParticles_;
                frameTime_ -= interval;
            }
            if (frameTime_ > kTimeEpsilon) {
                // Missed births are not saved up, or they would come in a burst once slots free
                // up. Whole intervals are taken off to keep the rhythm: 0.25 at interval 0.1
                // becomes -0.05.
                frameTime_ -= std::ceil(frameTime_ / interval) * interval;  // full: those are lost
                frameTime_ = std::min(frameTime_, 0.0);  // a tiny interval's rounding leaves no birth due
            }
        }
        // A remainder within kTimeEpsilon becomes 0, so isEmitting() turns false in this frame and
        // not one later.
        if (!std::isinf(emissionTime_))
            emissionTime_ = emissionTime_ - dt > kTimeEpsilon ? emissionTime_ - dt : 0;
    }

    if (numParticles_ > 0) extentChanged();  // the newborn too
    if (completePending_ && !isEmitting() && numParticles_ == 0) {
        // Cleared before the dispatch, so that a start() made by a listener can set it again.
        completePending_ = false;
        complete_.dispatch();  // last: a listener may restart or drop this system
    }
}

void ParticleSystem::render(Renderer& renderer, const RenderState& parentState) {
    if (numParticles_ == 0) return;
    const RenderState s = childState(parentState);
    if (s.alpha <= 0) return;
    // The particle's size is its width and the height follows the texture's shape: 32 wide and 64
    // high turns size 10 into a 10 by 20 quad.
    const double aspect = texture_ && texture_->width() > 0 ? texture_->height() / texture_->width() : 1;
    const Matrix& m = s.matrix;
    for (std::size_t i = 0; i < numParticles_; ++i) {
        const Particle& p = particles_[i];
        const double alpha = s.alpha * std::clamp(p.color.a, 0.0, 1.0);
        if (alpha <= 0 || p.size <= 0) continue;
        const double hw = p.size / 2, hh = p.size * aspect / 2;
        double cs = 1, sn = 0;
        if (p.rotation != 0) cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        const auto corner = [&](double ox, double oy) {
            return m.apply({p.x + ox * cs - oy * sn, p.y + ox * sn + oy * cs});
        };
        const std::array<Point, 4> corners = {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh),
                                              corner(-hw, hh)};
        const std::uint32_t rgb =
            multiplyRgb(s.tint, channel(p.color.r) << 16 | channel(p.color.g) << 8 | channel(p.color.b));
        renderer.drawQuad(texture_.get(), corners, {rgb, rgb, rgb, rgb}, alpha, s.blendMode);
    }
}

// An index does not stick to a particle: advanceTime may move the last one into a freed slot.
Point ParticleSystem::particlePosition(std::size_t index) const {
    if (index >= numParticles_) throw std::out_of_range("no living particle at that index");
    const Particle& p = particles_[index];
    return {p.x, p.y};
}

DisplayObject::Extent ParticleSystem::drawnExtent() const {
    if (numParticles_ == 0) return {};
    const double aspect = texture_ && texture_->width() > 0 ? texture_->height() / texture_->width() : 1;
    Extent e;
    double l = 0, t = 0, r = 0, b = 0;
    for (std::size_t i = 0; i < numParticles_; ++i) {
        const Particle& p = particles_[i];
        if (p.size <= 0) continue;
        double hw = p.size / 2, hh = std::fabs(p.size * aspect / 2);
        // A turned particle reaches as far as its corners in any direction.
        if (p.rotation != 0) hw = hh = std::hypot(hw, hh);
        // The first particle counted seeds the box; starting from the zeros would stretch it to
        // the origin.
        if (!e.any) l = p.x - hw, t = p.y - hh, r = p.x + hw, b = p.y + hh;
        l = std::min(l, p.x - hw), t = std::min(t, p.y - hh), r = std::max(r, p.x + hw),
        b = std::max(b, p.y + hh);
        e.any = true;
    }
    e.box = {l, t, r - l, b - t};
    return e;
}

// Takes each particle as an unturned square of its size; the texture's shape and the rotation are
// left to drawnExtent.
Rect ParticleSystem::localBounds() const {
    if (numParticles_ == 0) return {};
    double l = particles_[0].x, t = particles_[0].y, r = l, b = t;
    for (std::size_t i = 0; i < numParticles_; ++i) {
        const Particle& p = particles_[i];
        const double h = p.size / 2;
        l = std::min(l, p.x - h), t = std::min(t, p.y - h), r = std::max(r, p.x + h),
        b = std::max(b, p.y + h);
    }
    return {l, t, r - l, b - t};
}

}  // namespace eng
