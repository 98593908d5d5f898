#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/Animatable.hpp"
#include "engine/core/Signal.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/particles/ParticleConfig.hpp"

namespace eng {

class Texture;

/// Particles from an emitter configuration, drawn as textured quads tinted by each particle's colour.
/// Advanced by the clock it is added to. The emitter and the particles live in the system's own space; the
/// system normally stays at the origin of its layer, so moving the emitter leaves emitted particles where
/// they are. Storage is reserved to the capacity: advancing and drawing allocate nothing.
class ParticleSystem final : public DisplayObject, public Animatable {
  public:
    static constexpr double kInfinite = std::numeric_limits<double>::infinity();

    /// Neither started nor placed; a null texture draws plain coloured squares.
    ParticleSystem(ParticleConfig config, std::shared_ptr<Texture> texture);
    /// From XML text; a malformed file gives one "WARNING:" line naming it and a system that never emits.
    static std::shared_ptr<ParticleSystem> fromXml(std::string_view xml, std::shared_ptr<Texture> texture,
                                                   std::string_view fileName);

    /// Emits for emissionDuration() (endless unless the file or setEmissionDuration says otherwise).
    void start();
    /// Emits for duration seconds; infinite or negative means endless.
    void start(double duration);
    /// No new particles; living ones fly on and die out.
    void stop();
    /// Whether new particles are still being made.
    bool isEmitting() const { return emissionTime_ > 0; }

    /// The emitter position, in the system's space.
    double emitterX() const { return emitterX_; }
    void setEmitterX(double v) { emitterX_ = v; }
    double emitterY() const { return emitterY_; }
    void setEmitterY(double v) { emitterY_ = v; }
    void setEmitterPosition(double x, double y) { emitterX_ = x, emitterY_ = y; }

    /// Living particles.
    std::size_t numParticles() const { return numParticles_; }
    /// How many particles may live at once (the maximum particles).
    std::size_t capacity() const { return particles_.size(); }
    /// Sets the maximum particles, at most ParticleConfig::kMaxParticlesLimit (reserves storage now; living
    /// particles beyond it are dropped). The default emission rate follows it.
    void setMaxParticles(std::size_t n);

    /// The configured life span and its variance, in seconds.
    double lifespan() const { return config_.particleLifespan; }
    double lifespanVariance() const { return config_.particleLifespanVariance; }
    /// Seconds of emission that start() uses; negative means endless.
    double emissionDuration() const { return config_.duration; }
    void setEmissionDuration(double seconds) { config_.duration = seconds; }
    /// Particles per second: set, configured, or maxParticles / lifespan.
    double emissionRate() const;
    void setEmissionRate(double perSecond) { rateOverride_ = perSecond; }

    /// Overrides of the configuration, for particles emitted from now on.
    const ParticleColor& startColor() const { return config_.startColor; }
    void setStartColor(const ParticleColor& c) { config_.startColor = c; }
    const ParticleColor& startColorVariance() const { return config_.startColorVariance; }
    void setStartColorVariance(const ParticleColor& c) { config_.startColorVariance = c; }
    const ParticleColor& finishColor() const { return config_.finishColor; }
    void setFinishColor(const ParticleColor& c) { config_.finishColor = c; }
    const ParticleColor& finishColorVariance() const { return config_.finishColorVariance; }
    void setFinishColorVariance(const ParticleColor& c) { config_.finishColorVariance = c; }
    double startSize() const { return config_.startParticleSize; }
    void setStartSize(double px) { config_.startParticleSize = px; }
    double radialAcceleration() const { return config_.radialAcceleration; }
    void setRadialAcceleration(double v) { config_.radialAcceleration = v; }
    /// The configuration in use, overrides included.
    const ParticleConfig& config() const { return config_; }

    /// Fires once the emission has stopped and the last particle has died (once per start).
    Signal<>& complete() { return complete_; }

    void advanceTime(double dt) override;
    Extent drawnExtent() const override;
    void render(Renderer& renderer, const RenderState& parentState) override;
    /// Particles are never touch targets.
    DisplayObject* hitTest(Point) override { return nullptr; }

    /// A living particle's position, for inspection; throws std::out_of_range from numParticles() on.
    Point particlePosition(std::size_t index) const;

  protected:
    /// The box around the living particles.
    Rect localBounds() const override;

  private:
    struct Particle {
        double x = 0, y = 0, startX = 0, startY = 0;
        double velocityX = 0, velocityY = 0;
        double radialAcceleration = 0, tangentialAcceleration = 0;
        double emitRadius = 0, emitRadiusDelta = 0, emitRotation = 0, emitRotationDelta = 0;
        double size = 0, sizeDelta = 0, rotation = 0, rotationDelta = 0;
        ParticleColor color, colorDelta;
        double currentTime = 0, totalTime = 0;
    };

    // Sets up a new particle; false when its drawn life span is not positive.
    bool initParticle(Particle& p) const;
    // Moves a particle on by dt; false once its life is over.
    bool advanceParticle(Particle& p, double dt) const;

    ParticleConfig config_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;  // sized to the capacity; the first numParticles_ live
    std::size_t numParticles_ = 0;
    std::optional<double> rateOverride_;
    double emitterX_ = 0, emitterY_ = 0;
    double emissionTime_ = 0;
    double frameTime_ = 0;
    bool completePending_ = false;
    Signal<> complete_;
};

}  // namespace eng
