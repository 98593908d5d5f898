/*
 * Tests play chosen bursts of the volcano level inside a real gameplay state. The level is created
 * by class name through the registry, so a test cannot hand it anything directly: the script goes
 * into a static that the level reads when it fills its timeline.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "game/FingerState.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/volcano/Level5.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace volcanotest {

/// The Volcano with only the writers a test calls (none: one burst held open by its lock), no fade, and its
/// writers within reach.
class VolcanoProbe final : public game::Level5 {
  public:
    using Script = std::function<void(VolcanoProbe&)>;
    static Script& script() {
        static Script s;
        return s;
    }

    void initLevel() override {
        Level5::initLevel();
        startWithFade = false;
    }
    void fillMinionTimeline() override {
        // Calls Level's version and skips Level5's, so the level's usual bursts are not queued.
        Level::fillMinionTimeline();
        if (script())
            script()(*this);
        else
            lockBurstPass();
    }

    using Level::nextBurst;
    using Level5::burstGroundFall;
    using Level5::burstHand;
    using Level5::burstMolesIntroduction;
    using Level5::burstRotatingGrounds;
    using Level5::burstSideFall;
    using Level5::burstSuicidalLava;
    using Level5::burstVolcanoIntro;
    using Level5::challengeMoles;
    using Level5::challengeSideFall;
};

class VolcanoFixture : public leveltest::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        game::Level::Registry::instance().add(game::Level::classOf<VolcanoProbe>("VolcanoProbe"));
    }
    void TearDown() override {
        // The static outlives the test, and a script left in it would run in the next level made.
        VolcanoProbe::script() = nullptr;
        LevelFixture::TearDown();
    }

    /// A gameplay state playing the probe with that script.
    VolcanoProbe& volcano(VolcanoProbe::Script s = nullptr) {
        // Has to be set before start(), which creates the level that reads it.
        VolcanoProbe::script() = std::move(s);
        start(std::make_shared<game::LevelEntry>("Volcano", "VolcanoProbe", "img", 5, nullptr, 0, 0,
                                                 game::LevelEntry::NO_PAR_TIME));
        return probe();
    }
    // The cast to a reference throws if another level is playing.
    VolcanoProbe& probe() { return dynamic_cast<VolcanoProbe&>(*state->level()); }
};

}  // namespace volcanotest
