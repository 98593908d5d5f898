/*
 * Turns particle-designer XML into a ParticleConfig and answers questions about the result. parse
 * hands the root's child elements one by one to readElement, which finds the target member through
 * tables of member pointers, or through a chain of names for values that need their own range
 * check. Missing attributes mostly keep what the config already holds, so defaults survive a
 * sparse file. A bad value abandons the whole parse; parseOrWarning turns that into text, while
 * parseOrWarn and loadOrWarn log it and return a config that emits nothing.
 */
#include "engine/particles/ParticleConfig.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.hpp"

namespace eng {

namespace {

using Config = ParticleConfig;

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A finite number filling the whole attribute (surrounding blanks allowed).
double number(const pugi::xml_node& node, const char* attr, double fallback) {
    const pugi::xml_attribute a = node.attribute(attr);
    // An absent attribute gives the fallback, but one that is present and blank reaches the check
    // below and throws.
    if (!a) return fallback;
    std::string_view text = a.value();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    // from_chars ignores the locale and takes no leading '+', hence the strip above. It stops at
    // the first character it cannot use, so "12px" leaves end short of the text and is rejected.
    // It also accepts "inf" and "nan", which is why isfinite is needed.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
        throw std::runtime_error("<" + std::string(node.name()) + "> " + attr + " is not a number: \"" +
                                 a.value() + "\"");
    }
    if (std::abs(v) > Config::kMaxMagnitude) {
        throw std::runtime_error("<" + std::string(node.name()) + "> " + attr + " is out of range: \"" +
                                 a.value() + "\"");
    }
    return v;
}

// Checks the range before the cast, since converting a double that does not fit an int is
// undefined. With lo 0 and hi 1, 1.0 gives 1, while 0.5 fails the floor test and 2 the range test.
int wholeNumber(const pugi::xml_node& node, double v, int lo, int hi) {
    if (v != std::floor(v) || v < lo || v > hi) {
        throw std::runtime_error("<" + std::string(node.name()) + "> must be a whole number in " +
                                 std::to_string(lo) + ".." + std::to_string(hi));
    }
    return static_cast<int>(v);
}

struct Scalar {
    const char* name;
    // A pointer to member, so one loop can fill different fields; two rows may share a field,
    // which is how alternative spellings are accepted.
    double Config::*field;
};
struct Vector {
    const char* name;
    double Config::*x;
    double Config::*y;
};
struct Colour {
    const char* name;
    ParticleColor Config::*field;
};

// Names as lower case; the format's own spelling wavers ("particleLifespanVariance",
// "FinishParticleSize...").
constexpr Scalar kScalars[] = {
    {"duration", &Config::duration},
    {"particlelifespan", &Config::particleLifespan},
    {"particlelifespanvariance", &Config::particleLifespanVariance},
    {"angle", &Config::angle},
    {"anglevariance", &Config::angleVariance},
    {"speed", &Config::speed},
    {"speedvariance", &Config::speedVariance},
    {"radialacceleration", &Config::radialAcceleration},
    {"radialaccelvariance", &Config::radialAccelerationVariance},
    {"radialaccelerationvariance", &Config::radialAccelerationVariance},
    {"tangentialacceleration", &Config::tangentialAcceleration},
    {"tangentialaccelvariance", &Config::tangentialAccelerationVariance},
    {"tangentialaccelerationvariance", &Config::tangentialAccelerationVariance},
    {"maxradius", &Config::maxRadius},
    {"maxradiusvariance", &Config::maxRadiusVariance},
    {"minradius", &Config::minRadius},
    {"minradiusvariance", &Config::minRadiusVariance},
    {"rotatepersecond", &Config::rotatePerSecond},
    {"rotatepersecondvariance", &Config::rotatePerSecondVariance},
    {"startparticlesize", &Config::startParticleSize},
    {"startparticlesizevariance", &Config::startParticleSizeVariance},
    {"finishparticlesize", &Config::finishParticleSize},
    {"finishparticlesizevariance", &Config::finishParticleSizeVariance},
    {"rotationstart", &Config::rotationStart},
    {"rotationstartvariance", &Config::rotationStartVariance},
    {"rotationend", &Config::rotationEnd},
    {"rotationendvariance", &Config::rotationEndVariance},
};
constexpr Vector kVectors[] = {
    {"gravity", &Config::gravityX, &Config::gravityY},
    {"sourcepositionvariance", &Config::sourcePositionVarianceX, &Config::sourcePositionVarianceY},
};
constexpr Colour kColours[] = {
    {"startcolor", &Config::startColor},
    {"startcolorvariance", &Config::startColorVariance},
    {"finishcolor", &Config::finishColor},
    {"finishcolorvariance", &Config::finishColorVariance},
};

// The first matching name ends the search, and an unknown name is ignored. A repeated element
// replaces just the attributes it gives: gravity with x=5 followed by gravity with y=3 leaves (5,
// 3).
void readElement(Config& c, const pugi::xml_node& node) {
    const std::string name = lower(node.name());
    for (const Scalar& s : kScalars) {
        if (name == s.name) {
            c.*s.field = number(node, "value", c.*s.field);
            // A particle that lives no time at all would be born and die without end.
            if (s.field == &Config::particleLifespan && c.particleLifespan < Config::kMinLifespan)
                throw std::runtime_error("<" + std::string(node.name()) + "> must be at least " +
                                         std::to_string(Config::kMinLifespan) + " s, not " +
                                         node.attribute("value").value());
            return;
        }
    }
    for (const Vector& v : kVectors) {
        if (name == v.name) {
            c.*v.x = number(node, "x", c.*v.x);
            c.*v.y = number(node, "y", c.*v.y);
            return;
        }
    }
    for (const Colour& k : kColours) {
        if (name == k.name) {
            ParticleColor& col = c.*k.field;
            // The braced values are read before the assignment, so a channel without an attribute
            // still sees the old colour.
            col = {number(node, "red", col.r), number(node, "green", col.g), number(node, "blue", col.b),
                   number(node, "alpha", col.a)};
            return;
        }
    }
    if (name == "maxparticles") {
        c.maxParticles =
            wholeNumber(node, number(node, "value", c.maxParticles), 0, Config::kMaxParticlesLimit);
    } else if (name == "emittertype") {
        // The 0..1 range is what makes this cast yield a named enumerator.
        c.emitterType = static_cast<Config::EmitterType>(
            wholeNumber(node, number(node, "value", static_cast<int>(c.emitterType)), 0, 1));
    } else if (name == "blendfuncsource") {
        c.blendFuncSource = wholeNumber(node, number(node, "value", c.blendFuncSource), 0, 0xFFFF);
    } else if (name == "blendfuncdestination") {
        c.blendFuncDestination = wholeNumber(node, number(node, "value", c.blendFuncDestination), 0, 0xFFFF);
    } else if (name == "emissionrate") {
        // An element without a value reads as 0, and 0 counts as a set rate, so it does not fall
        // back to maxParticles / particleLifespan.
        const double rate = number(node, "value", 0);
        if (rate < 0) throw std::runtime_error("<" + std::string(node.name()) + "> must not be negative");
        if (rate > Config::kMaxEmissionRate)
            throw std::runtime_error("<" + std::string(node.name()) +
                                     "> is absurdly high: " + node.attribute("value").value());
        c.emissionRate = rate;
    }
    // Other fields of the format (texture, source position, ...) are set by the code or unused.
}

}  // namespace

ParticleConfig ParticleConfig::parse(std::string_view xml) {
    pugi::xml_document doc;
    // load_buffer parses its own copy, so xml need not end in a null character.
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        throw std::runtime_error(std::string("broken XML (") + result.description() + " at offset " +
                                 std::to_string(result.offset) + ")");
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) throw std::runtime_error("no root element");
    ParticleConfig c;
    for (const pugi::xml_node& node : root.children()) {
        // Comments and text between elements are skipped. The root's own name is not checked, and
        // deeper levels are not searched.
        if (node.type() == pugi::node_element) readElement(c, node);
    }
    return c;
}

ParticleConfig ParticleConfig::parseOrWarn(std::string_view xml, std::string_view fileName) {
    auto parsed = parseOrWarning(xml, fileName);
    if (auto* config = std::get_if<ParticleConfig>(&parsed)) return std::move(*config);
    log::debug(std::get<std::string>(parsed));
    return empty();
}

std::variant<ParticleConfig, std::string> ParticleConfig::parseOrWarning(std::string_view xml,
                                                                         std::string_view fileName) {
    try {
        return parse(xml);
    } catch (const std::exception& e) {
        return "WARNING: particle configuration '" + std::string(fileName) + "' is malformed: " + e.what();
    }
}

ParticleConfig ParticleConfig::loadOrWarn(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An empty file passes the check below with empty text; parse then rejects it for having no
    // root element.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        log::debug("WARNING: particle configuration '" + path + "' cannot be read");
        return empty();
    }
    return parseOrWarn(text.str(), path);
}

// Zero capacity alone would stop emission, but the rate is set to 0 too: raising the capacity of a
// system later then does not bring particles back.
ParticleConfig ParticleConfig::empty() {
    ParticleConfig c;
    c.maxParticles = 0;
    c.emissionRate = 0;
    return c;
}

BlendMode ParticleConfig::blendMode() const {
    // Source 770 with destination 1 gives Add; the default pair, 770 and 771, gives Normal.
    const bool add =
        blendFuncDestination == kGlOne && (blendFuncSource == kGlOne || blendFuncSource == kGlSrcAlpha);
    return add ? BlendMode::Add : BlendMode::Normal;
}

double ParticleConfig::defaultEmissionRate() const {
    // The test is for presence, not for a non-zero value, so a configured 0 is returned as 0.
    // Without a configured rate, 100 particles living 0.5 s give 200 per second.
    if (emissionRate) return *emissionRate;
    return particleLifespan > 0 ? maxParticles / particleLifespan : 0;
}

}  // namespace eng
