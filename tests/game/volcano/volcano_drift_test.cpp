// The Volcano's drifting platforms and combo challenge played in a gameplay state.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "game/CameraDirector.hpp"
#include "game/GlobalSignals.hpp"
#include "game/enemies/generators/GroundGenerator.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/levels/challenge/Challenge.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "tests/game/volcano/VolcanoFixture.hpp"

namespace {

using volcanotest::VolcanoProbe;

class VolcanoDrift : public volcanotest::VolcanoFixture {};

// The top generator begins at 6 s and the bottom one at 8.5 s of burst 13; each makes its first pair one
// period (5 s) later, at the view's right, and the pairs drift left at 20 px/s.
TEST_F(VolcanoDrift, TheDriftGeneratorsFirstPairsComeAtElevenAndThirteenAndAHalfAndDriftLeft) {
    auto& l = volcano([](VolcanoProbe& p) { p.burstSideFall(); });
    std::vector<double> made;
    std::size_t count = 0;
    for (int i = 0; i < 64 * 14; ++i) {
        run(1);
        state->globalSignals()->clearTheField();
        if (l.groundsFalling.size() > count) {
            count = l.groundsFalling.size();
            made.push_back(i / 64.0);
        }
    }
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NEAR(made[0], 11, 0.05);
    EXPECT_NEAR(made[1], 13.5, 0.05);
    EXPECT_EQ(l.groundFallingVelocity, 20);
    const auto* first = l.groundsFalling[0].get();
    const auto* second = l.groundsFalling[1].get();
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->x(), 192 - 20 * 3, 1);
    EXPECT_NEAR(second->x(), 192 - 20 * 0.5, 1);
    EXPECT_NEAR(first->y() - state->cameraDirector().y(), 144, 1e-6);
    EXPECT_NEAR(second->y() - state->cameraDirector().y(), 192, 1e-6);
}

TEST_F(VolcanoDrift, APairPastTheLeftEdgeLeavesTheListAndIsNoLongerMoved) {
    auto& l = volcano();
    auto a = game::GroundSet::makeMatrix(-31, 100, 1, 2, 0, 0.5);
    auto b = game::GroundSet::makeMatrix(-31, 150, 1, 2, 0, 0.5);
    auto c = game::GroundSet::makeMatrix(100, 200, 1, 2, 0, 0.5);
    l.groundFallingVelocity = 20;
    l.groundsFalling = {eng::Ref<game::GroundSet>(a), eng::Ref<game::GroundSet>(b),
                        eng::Ref<game::GroundSet>(c)};
    l.driftUpdate(0.1);
    // Both are past the edge: only the last found leaves this frame.
    ASSERT_EQ(l.groundsFalling.size(), 2u);
    EXPECT_EQ(l.groundsFalling[0].get(), a.get());
    EXPECT_EQ(l.groundsFalling[1].get(), c.get());
    l.driftUpdate(0.1);
    ASSERT_EQ(l.groundsFalling.size(), 1u);
    EXPECT_NEAR(a->x(), -35, 1e-9);
    EXPECT_NEAR(b->x(), -33, 1e-9) << "left alone once out of the list";
    EXPECT_NEAR(c->x(), 96, 1e-9);
}

TEST_F(VolcanoDrift, TheComboChallengeLastsSixteenSecondsAndTheBurstEndsAt24AndAHalfWhateverRemains) {
    auto& l = volcano([](VolcanoProbe& p) { p.challengeSideFall(); });
    std::vector<std::pair<std::string, double>> events;
    double now = 0;
    l.challengeSignal.add([&](const game::Challenge&, const std::string& e) { events.push_back({e, now}); });
    // The burst's first frame fires its t 0 entries: frame i plays the burst's time i / 64.
    for (int i = 0; i < 64 * 30 && l.burstsEnded() < 1; ++i) {
        now = i / 64.0;
        run(1);
    }
    ASSERT_EQ(l.burstsEnded(), 1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "start");
    EXPECT_NEAR(events[0].second, 8.5, 0.05);
    EXPECT_NEAR(events[1].second, 24.5, 0.05);
    const auto lanes = l.pizzaLanes();
    ASSERT_NE(lanes, nullptr);
    int taken = 0;
    for (bool t : lanes->taken) taken += t;
    int lanePizzas = 0;
    for (const auto& p : live<game::RobotoPizza>()) lanePizzas += typeid(*p) == typeid(game::RobotoPizza);
    EXPECT_EQ(taken, lanePizzas) << "a lane per pizza in the game (the carriers' riders are others)";
}

}  // namespace
