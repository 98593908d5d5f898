#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/display/BlendMode.hpp"
#include "engine/particles/ParticleColor.hpp"

namespace eng {

/// An emitter configuration in the particle-designer XML format: one element per field with a `value`
/// attribute, vectors as x/y attributes, colours as red/green/blue/alpha in 0..1. Element names are matched
/// without regard to case. Angles are degrees, clockwise on screen from +x (y grows downwards, as on screen).
struct ParticleConfig {
    enum class EmitterType { Gravity = 0, Radial = 1 };
    /// GL blend constants the format uses.
    static constexpr int kGlOne = 1;
    static constexpr int kGlSrcAlpha = 770;
    static constexpr int kGlOneMinusSrcAlpha = 771;
    /// Upper bound on maxParticles, so a typo cannot reserve gigabytes.
    static constexpr int kMaxParticlesLimit = 100000;
    /// No number in a file may be larger in size: beyond it a value is a typo, not an effect.
    static constexpr double kMaxMagnitude = 1e6;
    /// Particles per second beyond which a rate is a typo.
    static constexpr double kMaxEmissionRate = 1e5;
    /// The shortest life span a file may give, in seconds: a shorter particle is never seen.
    static constexpr double kMinLifespan = 1e-3;

    EmitterType emitterType = EmitterType::Gravity;
    int maxParticles = 100;
    /// Seconds of emission after a start; negative means endless.
    double duration = -1;
    /// Particles per second; unset means maxParticles / particleLifespan.
    std::optional<double> emissionRate;

    double particleLifespan = 1, particleLifespanVariance = 0;
    double sourcePositionVarianceX = 0, sourcePositionVarianceY = 0;
    double angle = 0, angleVariance = 0;

    // Gravity emitter.
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radial emitter: particles orbit their emission point from maxRadius towards minRadius.
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;

    double startParticleSize = 10, startParticleSizeVariance = 0;
    double finishParticleSize = 10, finishParticleSizeVariance = 0;
    /// Degrees.
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;

    ParticleColor startColor{1, 1, 1, 1}, startColorVariance{};
    ParticleColor finishColor{1, 1, 1, 0}, finishColorVariance{};

    int blendFuncSource = kGlSrcAlpha, blendFuncDestination = kGlOneMinusSrcAlpha;

    /// Parses XML text; throws std::runtime_error saying what is wrong (broken XML, a bad number): a value
    /// that is not finite, larger in size than kMaxMagnitude, a negative rate or count, a rate above
    /// kMaxEmissionRate or a life span below kMinLifespan, naming the element.
    static ParticleConfig parse(std::string_view xml);
    /// Parses XML text; on error writes one "WARNING:" debug line naming the file and returns empty().
    static ParticleConfig parseOrWarn(std::string_view xml, std::string_view fileName);
    /// Parses XML text; on error gives the "WARNING:" line parseOrWarn would write instead, for a caller that
    /// keeps the result and warns again each time it is used.
    static std::variant<ParticleConfig, std::string> parseOrWarning(std::string_view xml,
                                                                    std::string_view fileName);
    /// Reads and parses a file; an unreadable or malformed one gives one "WARNING:" line and empty().
    static ParticleConfig loadOrWarn(const std::string& path);
    /// A configuration that never emits anything.
    static ParticleConfig empty();

    /// Add for ONE/ONE and SRC_ALPHA/ONE, Normal otherwise.
    BlendMode blendMode() const;
    /// The configured rate, else maxParticles / particleLifespan (0 without a positive life span).
    double defaultEmissionRate() const;
};

}  // namespace eng
