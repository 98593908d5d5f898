// The Volcano's lava wave played in a gameplay state: the pillars and bobbing islands, the suicide wave's
// award, and the suicide stream whose clock carries from burst to burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/CameraDirector.hpp"
#include "game/enemies/minions/RobotoConveyer.hpp"
#include "game/enemies/minions/SuicideRoboto.hpp"
#include "game/hud/HUD.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "tests/game/volcano/VolcanoFixture.hpp"

namespace {

using volcanotest::VolcanoProbe;

class VolcanoLava : public volcanotest::VolcanoFixture {
  protected:
    double cameraY() { return state->cameraDirector().y(); }
    /// The carriers of the playing burst gone, so it can end.
    void clearCarriers() {
        for (const auto& c : live<game::RobotoConveyer>()) c->die(false);
    }
};

TEST_F(VolcanoLava, TheIslandsWaitUnderTheViewThenRiseToBobAroundALine150PxBelowItsTop) {
    auto& l = volcano([](VolcanoProbe& p) { p.burstSuicidalLava(); });
    run(1);
    ASSERT_NE(l.lavaWave(), nullptr);
    const auto& lava = *l.lavaWave();
    ASSERT_EQ(lava.islands.size(), 3u);
    const auto baseLine = [&] { return cameraY() + 150 + l.originOffset; };
    const auto expectIslands = [&](double tolerance) {
        const double phases[] = {0, 0.5, 0.25};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto* island = lava.islands[i].get();
            ASSERT_NE(island, nullptr);
            EXPECT_NEAR(island->y(), baseLine() + 40 * std::cos(M_PI * (lava.tau + phases[i])), tolerance)
                << i;
        }
    };
    expectIslands(1e-9);
    runFor(2);
    EXPECT_EQ(l.originOffset, 150) << "no rise before 3.1 s";
    // While the camera climbs, the view the level's step reads lags the camera by up to two frames.
    expectIslands(6);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_GT(lava.islands[i].get()->y(), cameraY() + 240) << "its tiles under the view's bottom edge";
    runFor(4);
    EXPECT_EQ(l.originOffset, 0) << "it reaches 0 at about 5 s";
    expectIslands(1e-9);
    EXPECT_NEAR(lava.tau, 0.2 * (6 + 1.0 / 64), 0.2 / 64 * 2);
}

TEST_F(VolcanoLava, TheSixRobotsWaveIsLostWhenOneOfThemExplodes) {
    for (const bool oneExplodes : {false, true}) {
        SCOPED_TRACE(oneExplodes ? "one explodes" : "all shot");
        auto& l = volcano([](VolcanoProbe& p) { p.burstSuicidalLava(); });
        std::vector<std::string> shown;
        state->headsUpDisplay().messageShown.add(
            [&](const std::string& text, std::uint32_t) { shown.push_back(text); });
        // Each is shot as it comes, but the third may walk its way to its explosion.
        int seen = 0;
        const game::SuicideRoboto* spared = nullptr;
        for (int i = 0; i < 64 * 20 && l.burstsEnded() < 1; ++i) {
            run(1);
            for (const auto& r : live<game::SuicideRoboto>()) {
                if (r.get() == spared) continue;
                if (++seen == 3 && oneExplodes) {
                    spared = r.get();
                    continue;
                }
                r->die(true);
            }
        }
        EXPECT_EQ(seen, 6);
        EXPECT_EQ(l.burstsEnded(), 1);
        const bool paid = std::find(shown.begin(), shown.end(), "NO SUICIDES TODAY") != shown.end();
        EXPECT_EQ(paid, !oneExplodes);
    }
}

// The stream's first robot comes 5 s into burst 18; what its clock has left over when the burst ends
// counts in burst 19, where the halved interval applies at once.
TEST_F(VolcanoLava, TheSuicideStreamsClockCarriesItsRemainderIntoTheNextBurst) {
    auto& l = volcano([](VolcanoProbe& p) { p.burstSuicidalLava(); });
    for (int i = 0; i < 64 * 10 && l.burstsEnded() < 1; ++i) {
        run(1);
        if (l.timeNowSeconds() > 8.4)
            for (const auto& r : live<game::SuicideRoboto>()) r->die(true);
    }
    ASSERT_EQ(l.burstsEnded(), 1);
    run(1);
    const auto& lava = *l.lavaWave();
    runFor(4.9);
    EXPECT_EQ(lava.streamed, 0);
    runFor(0.2);
    EXPECT_EQ(lava.streamed, 1);
    EXPECT_EQ(l.minionsLeft(), 2) << "the carriers hold the burst, the stream does not";
    runFor(0.9);
    const double left = l.suicideTimeCount;
    EXPECT_NEAR(left, 1, 0.05);
    clearCarriers();
    run(3);
    ASSERT_EQ(l.burstsEnded(), 2);
    EXPECT_DOUBLE_EQ(lava.interval, 2.5);
    // 2.5 - the remainder later, not 2.5.
    runFor(2.5 - left - 0.1);
    EXPECT_EQ(lava.streamed, 1);
    runFor(0.2);
    EXPECT_EQ(lava.streamed, 2);
    runFor(2.5);
    clearCarriers();
    run(3);
    runFor(2.5);
    clearCarriers();
    run(3);
    ASSERT_EQ(l.burstsEnded(), 4);
    EXPECT_DOUBLE_EQ(lava.interval, 1.25);
    const int streamed = lava.streamed;
    runFor(3);
    EXPECT_EQ(lava.streamed, streamed) << "nothing comes after burst 20";
}

}  // namespace
