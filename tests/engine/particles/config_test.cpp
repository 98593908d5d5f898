/*
 * Pins down how emitter XML becomes a ParticleConfig and what happens when it cannot. parse throws
 * on bad input, while ParticleSystem::fromXml and ParticleConfig::loadOrWarn turn the failure into
 * one logged warning and an empty result that never emits. The tests therefore often try the same
 * text both ways. LogCapture gathers the log lines while it is in scope, so where it is created
 * decides which calls are counted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/particles/ParticleConfig.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "tests/engine/particles/Configs.hpp"
#include "tests/support/LogCapture.hpp"

using namespace eng;

namespace {

using DebugLines = testsupport::LogCapture;

}  // namespace

TEST(ParticleConfig, ReadsEveryFieldOfTheFormat) {
    const ParticleConfig c = ParticleConfig::parse(ptest::kFingerMove);
    EXPECT_EQ(c.emitterType, ParticleConfig::EmitterType::Gravity);
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_DOUBLE_EQ(c.duration, -1);
    EXPECT_DOUBLE_EQ(c.particleLifespan, 0.6);
    EXPECT_DOUBLE_EQ(c.particleLifespanVariance, 0.2);  // "Lifespan" with a small s, as the format writes it
    EXPECT_DOUBLE_EQ(c.sourcePositionVarianceX, 3);
    EXPECT_DOUBLE_EQ(c.sourcePositionVarianceY, 2);
    EXPECT_DOUBLE_EQ(c.speed, 12);
    EXPECT_DOUBLE_EQ(c.speedVariance, 4);
    EXPECT_DOUBLE_EQ(c.angle, 270);
    EXPECT_DOUBLE_EQ(c.angleVariance, 30);
    EXPECT_DOUBLE_EQ(c.gravityX, 0);
    EXPECT_DOUBLE_EQ(c.gravityY, -10);
    EXPECT_DOUBLE_EQ(c.startParticleSize, 6);
    EXPECT_DOUBLE_EQ(c.startParticleSizeVariance, 2);
    EXPECT_DOUBLE_EQ(c.finishParticleSize, 2);
    EXPECT_DOUBLE_EQ(c.finishParticleSizeVariance, 1);  // "FinishParticleSizeVariance" with a capital F
    EXPECT_EQ(c.startColor, (ParticleColor{0.68, 0.64, 0.65, 0.9}));
    EXPECT_EQ(c.startColorVariance, (ParticleColor{0, 0, 0, 0.1}));
    EXPECT_EQ(c.finishColor, (ParticleColor{0.6, 0.52, 0.48, 0}));
    EXPECT_EQ(c.blendMode(), BlendMode::Normal);
    // The sample names no rate, so the field stays empty and the default rate is worked out as
    // maxParticles over lifespan, here 40 / 0.6.
    EXPECT_FALSE(c.emissionRate);
    EXPECT_NEAR(c.defaultEmissionRate(), 40 / 0.6, 1e-9);

    const ParticleConfig hurt = ParticleConfig::parse(ptest::kFingerHurt);
    EXPECT_DOUBLE_EQ(hurt.radialAcceleration, -40);
    EXPECT_DOUBLE_EQ(hurt.radialAccelerationVariance, 10);
    EXPECT_EQ(hurt.blendMode(), BlendMode::Add);

    const ParticleConfig charging = ParticleConfig::parse(ptest::kCharging);
    EXPECT_EQ(charging.emitterType, ParticleConfig::EmitterType::Radial);
    EXPECT_DOUBLE_EQ(charging.maxRadius, 18);
    EXPECT_DOUBLE_EQ(charging.maxRadiusVariance, 4);
    EXPECT_DOUBLE_EQ(charging.minRadius, 0);
    EXPECT_DOUBLE_EQ(charging.rotatePerSecond, 90);
    EXPECT_DOUBLE_EQ(charging.rotatePerSecondVariance, 30);
    EXPECT_DOUBLE_EQ(charging.rotationEnd, 90);
}

TEST(ParticleConfig, MissingFieldsKeepTheDefaults) {
    const ParticleConfig c = ParticleConfig::parse(ptest::emitter("<speed value=\"5\"/><gravity x=\"3\"/>"));
    // A default-built config is the reference, so the test holds even if a default value changes.
    const ParticleConfig d;
    EXPECT_DOUBLE_EQ(c.speed, 5);
    EXPECT_DOUBLE_EQ(c.gravityX, 3);
    EXPECT_DOUBLE_EQ(c.gravityY, d.gravityY);  // a missing attribute too
    EXPECT_EQ(c.maxParticles, d.maxParticles);
    EXPECT_DOUBLE_EQ(c.particleLifespan, d.particleLifespan);
    EXPECT_EQ(c.startColor, d.startColor);
    EXPECT_DOUBLE_EQ(c.duration, -1);
    EXPECT_EQ(c.blendMode(), BlendMode::Normal);
}

TEST(ParticleConfig, BlendFactorsPickTheMode) {
    struct Case {
        int src, dst;
        BlendMode mode;
    };
    // Additive blending needs destination 1 together with source 1 or 770. The pair 771 and 1
    // shows that the destination alone does not decide it; every other pair here is normal.
    const Case cases[] = {{1, 1, BlendMode::Add},        {770, 1, BlendMode::Add},
                          {770, 771, BlendMode::Normal}, {1, 771, BlendMode::Normal},
                          {771, 1, BlendMode::Normal},   {0, 0, BlendMode::Normal}};
    for (const Case& k : cases) {
        const ParticleConfig c = ParticleConfig::parse(
            ptest::emitter("<blendFuncSource value=\"" + std::to_string(k.src) +
                           "\"/><blendFuncDestination value=\"" + std::to_string(k.dst) + "\"/>"));
        EXPECT_EQ(c.blendMode(), k.mode) << k.src << "/" << k.dst;
        // The system must take over the mode from its config, even with no texture.
        EXPECT_EQ(ParticleSystem(c, nullptr).blendMode(), k.mode) << k.src << "/" << k.dst;
    }
}

TEST(ParticleConfig, EmissionRateFromTheFileOrFromMaximumAndLifespan) {
    // 50 particles over 2 s give 25 per second; an explicit rate of 7 wins over that in the next
    // check.
    EXPECT_DOUBLE_EQ(ParticleConfig::parse(ptest::still(2, 50)).defaultEmissionRate(), 25);
    EXPECT_DOUBLE_EQ(
        ParticleConfig::parse(ptest::still(2, 50, "<emissionRate value=\"7\"/>")).defaultEmissionRate(), 7);
    ParticleConfig lifeless = ParticleConfig::parse(ptest::still(2, 50));
    lifeless.particleLifespan = 0;  // a file cannot say so; code can
    // Dividing 50 by a lifespan of 0 would give infinity, so the rate is defined as 0 here.
    EXPECT_DOUBLE_EQ(lifeless.defaultEmissionRate(), 0);
}

TEST(ParticleConfig, MalformedFilesWarnOnceAndGiveAnEmptySystem) {
    // Broken XML comes first, then well-formed files with one bad value each: words, a letter O in
    // place of a zero, an empty attribute, non-finite numbers, and counts that are negative,
    // fractional or far too large.
    const std::string cases[] = {
        "<particleEmitterConfig><speed value=\"1\"></particleEmitterConfig>",  // unclosed element
        "not xml at all <",
        "",
        ptest::emitter("<speed value=\"fast\"/>"),
        ptest::emitter("<gravity x=\"0\" y=\"1O\"/>"),
        ptest::emitter("<startColor red=\"1\" green=\"\" blue=\"0\" alpha=\"1\"/>"),
        ptest::emitter("<particleLifeSpan value=\"nan\"/>"),
        ptest::emitter("<angle value=\"inf\"/>"),
        ptest::emitter("<maxParticles value=\"-3\"/>"),
        ptest::emitter("<maxParticles value=\"12.5\"/>"),
        ptest::emitter("<maxParticles value=\"1000000000\"/>"),
        ptest::emitter("<emitterType value=\"2\"/>"),
        ptest::emitter("<emissionRate value=\"-1\"/>"),
    };
    for (const std::string& xml : cases) {
        EXPECT_THROW(ParticleConfig::parse(xml), std::runtime_error) << xml;
        // Created after the direct parse above, so only lines logged from fromXml onwards are
        // counted.
        DebugLines debug;
        auto ps = ParticleSystem::fromXml(xml, nullptr, "ps_broken.pex");
        // An ASSERT, because the next checks read lines[0], which does not exist when nothing was
        // logged.
        ASSERT_EQ(debug.lines.size(), 1u) << xml;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test.
        EXPECT_EQ(debug.lines[0].rfind("WARNING:", 0), 0u) << debug.lines[0];
        EXPECT_NE(debug.lines[0].find("ps_broken.pex"), std::string::npos) << debug.lines[0];

        int completes = 0;
        ps->complete().add([&] { ++completes; });
        EXPECT_EQ(ps->capacity(), 0u);
        // The run lasts 0.01 s and the loop covers half a second, so the end is well past.
        // complete must fire once even though no particle ever lived, or code waiting for the
        // effect would hang.
        ps->start(0.01);
        for (int i = 0; i < 30; ++i) ps->advanceTime(1.0 / 60);
        EXPECT_EQ(ps->numParticles(), 0u);
        EXPECT_EQ(completes, 1) << "an empty puff still ends";
        // A start without a duration must stay just as empty and add no second warning.
        ps->start();
        for (int i = 0; i < 30; ++i) ps->advanceTime(1.0 / 60);
        EXPECT_EQ(ps->numParticles(), 0u);
        EXPECT_EQ(debug.lines.size(), 1u) << "running an empty system says nothing more";
    }
}

// Values that would keep a frame busy for good, or that no effect means: the file is refused with a
// warning naming it and the field, and its system never emits.
TEST(ParticleConfig, AbsurdValuesAreRefusedNamingTheFileAndTheField) {
    // Each element is paired with the field name the warning has to contain. The rate of 200000
    // lies above the accepted edge of 100000 tested at the end, and 1e-8 lies below the shortest
    // lifespan allowed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<emissionRate value=\"1e300\"/>", "emissionRate"},
        {"<emissionRate value=\"200000\"/>", "emissionRate"},
        {"<particleLifeSpan value=\"0\"/>", "particleLifeSpan"},
        {"<particleLifeSpan value=\"1e-8\"/>", "particleLifeSpan"},
        {"<particleLifeSpan value=\"-1\"/>", "particleLifeSpan"},
        {"<speed value=\"1e300\"/>", "speed"},
        {"<gravity x=\"0\" y=\"-2e6\"/>", "gravity"},
        {"<duration value=\"1e9\"/>", "duration"},
    };
    for (const auto& [element, field] : cases) {
        SCOPED_TRACE(element);
        // The element follows the valid ones from still(). For particleLifeSpan the text thus
        // holds a good 0.5 and then the bad value, and the later one must still be noticed.
        const std::string xml = ptest::still(0.5, 50, element);
        EXPECT_THROW(ParticleConfig::parse(xml), std::runtime_error);
        DebugLines debug;
        auto ps = ParticleSystem::fromXml(xml, nullptr, "ps_finger_hurt.xml");
        ASSERT_EQ(debug.lines.size(), 1u);
        EXPECT_NE(debug.lines[0].find("ps_finger_hurt.xml"), std::string::npos) << debug.lines[0];
        // The angle brackets matter: they make sure the element is named, not just a word that
        // happens to contain its name.
        EXPECT_NE(debug.lines[0].find("<" + field + ">"), std::string::npos) << debug.lines[0];
        ps->start();
        for (int i = 0; i < 10; ++i) ps->advanceTime(1.0 / 64);
        EXPECT_EQ(ps->numParticles(), 0u);
    }
    // The edges themselves are fine.
    EXPECT_NO_THROW(ParticleConfig::parse(
        ptest::still(ParticleConfig::kMinLifespan, 50, "<emissionRate value=\"100000\"/>")));
}

TEST(ParticleConfig, NumbersMayCarryBlanksSignsAndExponents) {
    // The attribute texts must read as 12.5, 90, -100 and 25. std::from_chars on its own refuses
    // leading blanks and a plus sign, so a parser built on it has to deal with both first.
    const ParticleConfig c = ParticleConfig::parse(
        ptest::emitter("<speed value=\" 12.5 \"/><angle value=\"+90\"/><gravity x=\"-1e2\" y=\"2.5E1\"/>"));
    EXPECT_DOUBLE_EQ(c.speed, 12.5);
    EXPECT_DOUBLE_EQ(c.angle, 90);
    EXPECT_DOUBLE_EQ(c.gravityX, -100);
    EXPECT_DOUBLE_EQ(c.gravityY, 25);
}

TEST(ParticleConfig, LoadsFilesAndWarnsForMissingOrBrokenOnes) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("finger_particles_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed back for reading.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string good = write("ps_charging.pex", ptest::kCharging);
    const std::string broken = write("ps_broken.pex", "<particleEmitterConfig><speed value=\"1\">");
    const std::string missing = (dir / "ps_missing.pex").string();

    DebugLines debug;
    EXPECT_EQ(ParticleConfig::loadOrWarn(good).emitterType, ParticleConfig::EmitterType::Radial);
    EXPECT_TRUE(debug.lines.empty());
    for (const std::string& path : {broken, missing}) {
        // Cleared for every path, so the count of one below belongs to that path alone.
        debug.lines.clear();
        // A config with maxParticles 0 is the sign of a failed load; the caller gets a usable
        // value and no exception.
        EXPECT_EQ(ParticleConfig::loadOrWarn(path).maxParticles, 0) << path;
        ASSERT_EQ(debug.lines.size(), 1u) << path;
        EXPECT_EQ(debug.lines[0].rfind("WARNING:", 0), 0u) << debug.lines[0];
        // The warning must carry the full path, both for a file that cannot be read and for one
        // that cannot be parsed.
        EXPECT_NE(debug.lines[0].find(path), std::string::npos) << debug.lines[0];
    }
    std::filesystem::remove_all(dir);
}
