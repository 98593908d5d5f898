// The Volcano's mole lanes, platform and whack-a-mole challenge played in a gameplay state.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/CameraDirector.hpp"
#include "game/GlobalSignals.hpp"
#include "game/enemies/minions/RobotoPizzaRunner.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/pieces/MoleHole.hpp"
#include "game/enemies/pieces/MoleHoleSet.hpp"
#include "game/hud/HUD.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/levels/challenge/Challenge.hpp"
#include "tests/game/volcano/VolcanoFixture.hpp"

namespace {

using volcanotest::VolcanoProbe;

// Each test scripts its bursts through the probe, steps the level in frames, 64 to the second, and
// reads back what stands in the state. Where positions matter, the camera's y is taken before the
// first frame, so it marks the line the offsets are measured from. Deaths are given by hand, so
// counts and burst ends follow from the script and not from chance hits.
class VolcanoMoles : public volcanotest::VolcanoFixture {
  protected:
    double cameraY() { return state->cameraDirector().y(); }
    /// The world y of every hole of the class's sets, by x.
    std::multiset<std::pair<double, double>> holes(double top) {
        // Pairs sort by x and then by y, and a multiset keeps two holes that share a place, so a
        // doubled hole would still show in the count.
        std::multiset<std::pair<double, double>> out;
        for (const auto& hole : live<game::MoleHole>()) out.insert({hole->x(), hole->y() - top});
        return out;
    }
};

TEST_F(VolcanoMoles, TheLanesHoldGreenMoleHolesAlongTheirSidesAndOnlyOneOfTheTwoButtonsCanBeTaken) {
    auto& l = volcano([](VolcanoProbe& p) { p.burstMolesIntroduction(); });
    const double top = cameraY();
    run(1);
    ASSERT_NE(l.laneMoles(0), nullptr);
    ASSERT_NE(l.laneMoles(1), nullptr);
    // d = 285: the left holes at f of it above the entry's line, the right ones likewise.
    std::multiset<std::pair<double, double>> want;
    // Offsets are negative because y falls going up: f 0.18 puts a hole 285 * 0.18 = 51.3 px above
    // the line. The columns at 15 and 145 lie equally far from x 80.
    for (double f : {0.18, 0.35, 0.42, 0.5, 0.66, 0.78, 0.89}) want.insert({15, -285 * f});
    for (double f : {0.1, 0.22, 0.41, 0.56, 0.71, 0.93}) want.insert({145, -285 * f});
    const auto seen = holes(top);
    // The sizes must agree first, 7 + 6 = 13 holes: the loop steps both sets together and tests
    // only the end of want.
    ASSERT_EQ(seen.size(), want.size());
    auto a = seen.begin();
    for (auto b = want.begin(); b != want.end(); ++a, ++b) {
        EXPECT_NEAR(a->first, b->first, 1e-9);
        EXPECT_NEAR(a->second, b->second, 1e-9);
    }
    auto buttons = live<game::AltarItemButton>();
    ASSERT_EQ(buttons.size(), 2u);
    std::set<double> xs;
    for (const auto& b : buttons) {
        xs.insert(b->x());
        // 14.25 px is 0.05 of the 285 px that the holes are spread over.
        EXPECT_NEAR(b->y() - top, -14.25, 1e-9);
    }
    EXPECT_EQ(xs, (std::set<double>{64, 96}));
    buttons[0]->die(false);
    run(2);
    EXPECT_TRUE(live<game::AltarItemButton>().empty()) << "taking one takes the other away";
    // The runners come in lines from 3 s, and the wave starts at 17 s.
    runFor(3);
    // The clock stands three frames past 3 s, after the first pair of runners and before the pair
    // at 5 s. With two minions left, neither holes nor buttons hold the burst.
    EXPECT_EQ(live<game::RobotoPizzaRunner>().size(), 2u);
    EXPECT_EQ(l.minionsLeft(), 2);
}

TEST_F(VolcanoMoles, ThePlatformTakesEveryMoleTheLanesStillHaveAndTheirDeathPaysWhackAMoleOnce) {
    auto& l = volcano([](VolcanoProbe& p) { p.burstMolesIntroduction(); });
    run(1);
    for (const auto& b : live<game::AltarItemButton>()) b->die(false);
    // The 40 s are only a ceiling. The last runners come at 17 s, and the sweep after each frame
    // clears them so that the burst can end.
    for (int i = 0; i < 64 * 40 && l.burstsEnded() < 1; ++i) {
        run(1);
        state->globalSignals()->clearTheField();
    }
    ASSERT_EQ(l.burstsEnded(), 1);
    // Read before the next burst makes its platform, which takes these moles over and leaves the
    // lanes at 0; a later reading would lose the expected sum.
    const int laneMoles = l.laneMoles(0)->totalMoles() + l.laneMoles(1)->totalMoles();
    run(2);
    auto* platform = l.platformMoles();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->totalMoles(), 1 + laneMoles) << "one of its own and all the lanes had left";
    EXPECT_EQ(l.laneMoles(0)->totalMoles(), 0);
    EXPECT_EQ(live<game::RobotoPizzaStopped>().size(), 6u);
    EXPECT_EQ(l.minionsLeft(), 6) << "the pizzas hold the platform's burst, the moles do not";
    for (const auto& p : live<game::RobotoPizzaStopped>()) p->die(false);
    run(2);
    EXPECT_EQ(l.burstsEnded(), 2) << "the moles do not hold it";
    std::vector<std::string> shown;
    // Listening starts only here, so messages from the bursts before are not collected.
    state->headsUpDisplay().messageShown.add(
        [&](const std::string& text, std::uint32_t) { shown.push_back(text); });
    // Fixed before the loop, so reported deaths cannot shift its bound. After total - 1 deaths
    // nothing may show; the last one must bring the message and then the award, once.
    const int total = platform->totalMoles();
    for (int i = 0; i < total - 1; ++i) platform->moleIsDead();
    run(1);
    EXPECT_TRUE(shown.empty()) << "one mole still lives";
    platform->moleIsDead();
    run(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"WHACK-A-MOLE!", "+2000"}));
}

TEST_F(VolcanoMoles, TheWhackAMoleChallengeCountsOnlyItsOwnMolesFromThreeToTwentyThreeSeconds) {
    auto& l = volcano([](VolcanoProbe& p) {
        // Twenty moles, 10 to whack, 20 seconds. The bursts scripted behind it give the level
        // something to go on to when the challenge ends.
        p.challengeMoles(20, 10, 20);
        p.nextBurst();
        p.burstMolesIntroduction();
    });
    const double top = cameraY();
    run(1);
    auto* moles = l.challengeMoleSet();
    ASSERT_NE(moles, nullptr);
    EXPECT_EQ(moles->totalMoles(), 20);
    EXPECT_EQ(live<game::MoleHole>().size(), 16u) << "a hole on every tile of the block and its wings";
    EXPECT_TRUE(l.isBurstLocked());
    runFor(3);
    ASSERT_NE(l.runningChallenge(), nullptr);
    EXPECT_EQ(l.runningChallenge()->instruction(), "WHACK 10 moles in 20 seconds!");
    // The set's own signal is dispatched in place of real kills, so the score moves by exactly one
    // for each call.
    for (int i = 0; i < 4; ++i) moles->signalKilledAMole.dispatch();
    EXPECT_EQ(l.runningChallenge()->score(), 4);
    // This leaves the clock near 22.8 s, short of the end at 3 + 20 = 23 s; the 0.4 s played
    // further down carries it to about 23.2 s.
    runFor(19.8);
    EXPECT_EQ(l.burstsEnded(), 0) << "locked until t 23";
    EXPECT_NEAR(cameraY(), top - 360, 1e-6) << "the block's centre at view y 120";
    std::vector<std::string> events;
    l.challengeSignal.add([&](const game::Challenge&, const std::string& e) { events.push_back(e); });
    runFor(0.4);
    EXPECT_EQ(l.burstsEnded(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"lost"})) << "4 of 10";
    // Moles killed after the burst count for nothing.
    moles->signalKilledAMole.dispatch();
    EXPECT_EQ(l.runningChallenge(), nullptr);
}

}  // namespace
