/*
 * Turns one manifest entry into an XML particle emitter file. Small lambdas append one element at
 * a time under the root, taking the values from the entry's option of the same name or from the
 * fallback given at the call. Elements land in the file in the order of the calls, and saving
 * comes last.
 */
#include "tools/assetgen/ParticleWriter.hpp"

#include <pugixml.hpp>
#include <stdexcept>

namespace assetgen {

void ParticleWriter::write(const Entry& e, const std::string& dir) {
    pugi::xml_document doc;
    auto root = doc.append_child("particleEmitterConfig");
    auto value = [&](const char* key, double fallback) {
        root.append_child(key).append_attribute("value") = e.num(key, fallback);
    };
    auto pair = [&](const char* key, double x, double y) {
        auto v = e.nums(key);
        auto n = root.append_child(key);
        // The list counts only with exactly two numbers; with any other length both coordinates
        // fall back together.
        n.append_attribute("x") = v.size() == 2 ? v[0] : x;
        n.append_attribute("y") = v.size() == 2 ? v[1] : y;
    };
    auto colour = [&](const char* key, double r, double g, double b, double a) {
        auto v = e.nums(key);
        // An empty list means the default colour; any length other than four throws, so a colour
        // is never half given and half default.
        if (!v.empty() && v.size() != 4) throw std::runtime_error(e.name + ": " + key + " needs r,g,b,a");
        auto n = root.append_child(key);
        n.append_attribute("red") = v.empty() ? r : v[0];
        n.append_attribute("green") = v.empty() ? g : v[1];
        n.append_attribute("blue") = v.empty() ? b : v[2];
        n.append_attribute("alpha") = v.empty() ? a : v[3];
    };
    root.append_child("texture").append_attribute("name") = e.str("texture", "basic_particle").c_str();
    value("emitterType", 0);
    value("maxParticles", 100);
    // The fallback rate just keeps the pool full: 50 particles living 2 seconds give 25 a second.
    // An emissionRate option in the entry overrides it.
    value("emissionRate", e.num("maxParticles", 100) / e.num("particleLifeSpan", 1));
    value("duration", -1);
    pair("sourcePosition", 0, 0);
    pair("sourcePositionVariance", 0, 0);
    value("particleLifeSpan", 1);
    value("particleLifeSpanVariance", 0);
    value("speed", 20);
    value("speedVariance", 0);
    value("angle", 270);
    value("angleVariance", 0);
    pair("gravity", 0, 0);
    value("radialAcceleration", 0);
    value("radialAccelVariance", 0);
    value("tangentialAcceleration", 0);
    value("tangentialAccelVariance", 0);
    value("startParticleSize", 8);
    value("startParticleSizeVariance", 0);
    value("finishParticleSize", 2);
    value("finishParticleSizeVariance", 0);
    value("rotationStart", 0);
    value("rotationStartVariance", 0);
    value("rotationEnd", 0);
    value("rotationEndVariance", 0);
    colour("startColor", 1, 1, 1, 1);
    colour("startColorVariance", 0, 0, 0, 0);
    colour("finishColor", 1, 1, 1, 0);
    colour("finishColorVariance", 0, 0, 0, 0);
    value("maxRadius", 0);
    value("maxRadiusVariance", 0);
    value("minRadius", 0);
    value("minRadiusVariance", 0);
    value("rotatePerSecond", 0);
    value("rotatePerSecondVariance", 0);
    value("blendFuncSource", 770);
    value("blendFuncDestination", 771);
    // save_file reports failure by returning false, for instance when dir does not exist.
    if (!doc.save_file((dir + "/" + e.name + ".xml").c_str(), "    "))
        throw std::runtime_error("cannot write " + dir + "/" + e.name + ".xml");
}

}  // namespace assetgen
