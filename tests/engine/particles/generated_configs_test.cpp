/*
 * Loads the three generated emitter files from the build directory and requires that each can emit
 * and none logs a line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/particles/ParticleConfig.hpp"

namespace {

// The placeholder configurations the build generates must read cleanly and emit.
TEST(GeneratedParticleConfigs, ReadWithoutWarningsAndEmit) {
    std::vector<std::string> lines;
    // The sink refers to lines, so it is removed before that vector goes away.
    int sink = eng::log::addSink([&](std::string_view l) { lines.emplace_back(l); });
    for (const char* name : {"ps_charging", "ps_finger_hurt", "ps_finger_move"}) {
        auto config = eng::ParticleConfig::loadOrWarn(std::string(FINGER_BUILD_DIR) +
                                                      "/assets/particleSystems/" + name + ".xml");
        EXPECT_GT(config.maxParticles, 0) << name;
        EXPECT_GT(config.defaultEmissionRate(), 0) << name;
    }
    eng::log::removeSink(sink);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
