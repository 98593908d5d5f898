/*
 * Supplies emitter XML for the particle tests, as two builders and three complete sample files.
 * The builders put given elements inside the root element, so a test can spell out just the fields
 * it cares about. The samples cover both emitter types and both blend modes, and several tests
 * assert their exact numbers, so changing a value here means changing those checks as well.
 */
#pragma once

#include <map>
#include <string>

// Emitter files in the designer format, written the way the asset generator writes the game's three.
namespace ptest {

// Builds a file from element lines such as "<speed value=\"10\"/>".
inline std::string emitter(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<particleEmitterConfig>\n" + body + "</particleEmitterConfig>\n";
}

// A still gravity emitter: no speed, no gravity, so particles stay where they were born.
inline std::string still(double lifespan, int maxParticles, const std::string& extra = "") {
    // std::to_string writes six decimals, so 0.5 becomes 0.500000 and anything much below 1e-6
    // becomes zero. The extra elements come last, after the ones written here, and may repeat one
    // of them.
    return emitter("<emitterType value=\"0\"/><particleLifeSpan value=\"" + std::to_string(lifespan) +
                   "\"/><maxParticles value=\"" + std::to_string(maxParticles) +
                   "\"/><startParticleSize value=\"4\"/><finishParticleSize value=\"4\"/>" + extra);
}

// Gravity type with normal blending. It has no emissionRate, so the rate follows from 40 particles
// over 0.6 s, about 66.7 per second. The mixed spellings, such as particleLifespanVariance beside
// particleLifeSpan and the capital F in FinishParticleSizeVariance, are part of what the parser
// must accept and should not be tidied.
inline const std::string kFingerMove = emitter(R"(
  <texture name="img_ps_smoke"/>
  <sourcePositionVariance x="3" y="2"/>
  <speed value="12"/><speedVariance value="4"/>
  <particleLifeSpan value="0.6"/><particleLifespanVariance value="0.2"/>
  <angle value="270"/><angleVariance value="30"/>
  <gravity x="0" y="-10"/>
  <radialAcceleration value="0"/><tangentialAcceleration value="0"/>
  <startColor red="0.68" green="0.64" blue="0.65" alpha="0.9"/>
  <startColorVariance red="0" green="0" blue="0" alpha="0.1"/>
  <finishColor red="0.6" green="0.52" blue="0.48" alpha="0"/>
  <finishColorVariance red="0" green="0" blue="0" alpha="0"/>
  <maxParticles value="40"/>
  <startParticleSize value="6"/><startParticleSizeVariance value="2"/>
  <finishParticleSize value="2"/><FinishParticleSizeVariance value="1"/>
  <duration value="-1.00"/>
  <emitterType value="0"/>
  <blendFuncSource value="770"/><blendFuncDestination value="771"/>
)");

// Gravity type with additive blending through factors 770 and 1. An angle variance of 180 about 0
// covers the full circle.
inline const std::string kFingerHurt = emitter(R"(
  <texture name="basic_particle"/>
  <sourcePositionVariance x="0" y="0"/>
  <speed value="60"/><speedVariance value="30"/>
  <particleLifeSpan value="0.5"/><particleLifespanVariance value="0.25"/>
  <angle value="0"/><angleVariance value="180"/>
  <gravity x="0" y="0"/>
  <radialAcceleration value="-40"/><radialAccelVariance value="10"/>
  <tangentialAcceleration value="0"/><tangentialAccelVariance value="0"/>
  <startColor red="1" green="0" blue="0" alpha="1"/>
  <finishColor red="0.33" green="0.28" blue="0.29" alpha="0"/>
  <maxParticles value="120"/>
  <startParticleSize value="3"/><startParticleSizeVariance value="1"/>
  <finishParticleSize value="1"/>
  <duration value="-1"/>
  <emitterType value="0"/>
  <blendFuncSource value="770"/><blendFuncDestination value="1"/>
)");

// Radial type, additive through factors 1 and 1. It leaves out speed and gravity and gives radii
// and a rotation rate instead.
inline const std::string kCharging = emitter(R"(
  <texture name="basic_particle"/>
  <particleLifeSpan value="0.8"/><particleLifespanVariance value="0.1"/>
  <angle value="0"/><angleVariance value="180"/>
  <maxRadius value="18"/><maxRadiusVariance value="4"/>
  <minRadius value="0"/>
  <rotatePerSecond value="90"/><rotatePerSecondVariance value="30"/>
  <startColor red="0.7" green="0.8" blue="0.87" alpha="1"/>
  <finishColor red="0.7" green="0.8" blue="0.87" alpha="0.2"/>
  <maxParticles value="50"/>
  <startParticleSize value="4"/><finishParticleSize value="1"/>
  <rotationStart value="0"/><rotationEnd value="90"/>
  <duration value="-1"/>
  <emitterType value="1"/>
  <blendFuncSource value="1"/><blendFuncDestination value="1"/>
)");

}  // namespace ptest
