// The Volcano's two turning rings played in a gameplay state: the layout at radius 72, the turning only
// while their bursts run, the shared angle, the altar's draw and the carriers that come back once.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/CameraDirector.hpp"
#include "game/GlobalSignals.hpp"
#include "game/enemies/hazards/FireBallSpot.hpp"
#include "game/enemies/minions/RobotoConveyer3x1.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/items/AltarBaseRandomItem.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "game/objects/grounds/SafeGround.hpp"
#include "tests/game/volcano/VolcanoFixture.hpp"

namespace {

using game::Level5;
using volcanotest::VolcanoProbe;

class VolcanoRings : public volcanotest::VolcanoFixture {
  protected:
    double cameraY() { return state->cameraDirector().y(); }
    /// Plays until that many bursts have ended (or the seconds run out), sweeping the field each frame.
    void sweepUntil(int ended, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 64) && probe().burstsEnded() < ended; ++i) {
            run(1);
            state->globalSignals()->clearTheField();
            for (const auto& altar : live<game::AltarBase>())
                if (!altar->dead()) altar->die(false);
        }
    }
};

TEST_F(VolcanoRings, TheFirstRingsPairsAndSpotsStandAtRadius72AroundItsCentreOverTheBlockAndTheField) {
    auto& l = volcano([](VolcanoProbe& p) { p.burstRotatingGrounds(false); });
    const double top = cameraY();
    run(1);
    ASSERT_EQ(l.rings().size(), 1u);
    const auto& ring = *l.rings()[0];
    EXPECT_DOUBLE_EQ(ring.centerX, 80);
    EXPECT_DOUBLE_EQ(ring.centerY, top - 150);
    ASSERT_EQ(ring.pairs.size(), 3u);
    const std::vector<double> angles = {0, 2.094185662882956, 4.18899964429663};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* pair = ring.pairs[i].get();
        ASSERT_NE(pair, nullptr);
        EXPECT_NEAR(pair->x(), 80 + 72 * std::cos(angles[i]), 1e-9) << i;
        EXPECT_NEAR(pair->y(), top - 150 + 72 * std::sin(angles[i]), 1e-9) << i;
        ASSERT_EQ(pair->length(), 2);
        // Its two tiles 15 px either side of its origin, level.
        EXPECT_NEAR(pair->at(0)->x(), pair->x() - 15, 1e-9);
        EXPECT_NEAR(pair->at(1)->x(), pair->x() + 15, 1e-9);
        EXPECT_NEAR(pair->at(0)->y(), pair->y(), 1e-9);
        EXPECT_NEAR(pair->at(1)->y(), pair->y(), 1e-9);
    }
    ASSERT_EQ(ring.spots.size(), 3u);
    const std::vector<double> spotAngles = {M_PI / 3, M_PI, -M_PI / 3};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* spot = ring.spots[i].get();
        ASSERT_NE(spot, nullptr);
        EXPECT_NEAR(spot->x(), 80 + 72 * std::cos(spotAngles[i]), 1e-9) << i;
        EXPECT_NEAR(spot->y(), top - 150 + 72 * std::sin(spotAngles[i]), 1e-9) << i;
        EXPECT_EQ(spot->numDestinies(), 0u) << "the first ring's spots throw nothing";
    }
    // The centre block and the field: the other sets at the entry's point and at the centre.
    std::multiset<std::pair<double, double>> tiles;
    for (const auto* list : {&state->objects(), &state->pending()})
        for (const auto& obj : *list)
            if (auto set = std::dynamic_pointer_cast<game::GroundSet>(obj); set && set->length() != 2)
                for (int i = 0; i < set->length(); ++i)
                    if (auto t = set->at(static_cast<std::size_t>(i))) tiles.insert({t->x(), t->y() - top});
    std::multiset<std::pair<double, double>> want = {{65, -165}, {95, -165}, {65, -135}, {95, -135}};
    for (double x : {5, 35, 65, 95, 125, 155})
        for (double y : {-315, -285, -255}) want.insert({x, y});
    EXPECT_EQ(tiles, want);
    auto altars = live<game::AltarBaseRandomItem>();
    ASSERT_EQ(altars.size(), 1u);
    EXPECT_DOUBLE_EQ(altars[0]->x(), 80);
    EXPECT_DOUBLE_EQ(altars[0]->y(), top - 150);
    EXPECT_EQ(l.minionsLeft(), 0) << "nothing of the ring holds the burst";
}

TEST_F(VolcanoRings, TheRingsAltarNeverOffersTheBlueOrTheRedHoldWeapon) {
    std::set<std::string> drawn;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        eng::seedRandom(seed);
        volcano([](VolcanoProbe& p) { p.burstRotatingGrounds(false); });
        run(1);
        for (const auto& altar : live<game::AltarBaseRandomItem>()) drawn.insert(altar->chosenItem().name());
    }
    EXPECT_EQ(drawn.count("HoldBlue"), 0u);
    EXPECT_EQ(drawn.count("HoldRed"), 0u);
    EXPECT_GE(drawn.size(), 4u) << "a draw among the six others";
}

// A ring places only what is still in the game: a removed spot or pair is skipped, the others go on turning.
TEST_F(VolcanoRings, ARingSkipsTheSpotsAndPairsThatAreGoneAndTurnsTheRest) {
    auto& l = volcano([](VolcanoProbe& p) { p.burstRotatingGrounds(false); });
    run(1);
    auto& ring = *l.rings()[0];
    ASSERT_NE(ring.spots[1].get(), nullptr);
    ring.spots[1].get()->die(false);
    ring.pairs[2].get()->kill();
    run(2);
    EXPECT_EQ(ring.spots[1].get(), nullptr);
    EXPECT_EQ(ring.pairs[2].get(), nullptr);
    l.rotater = 1;
    l.rotationUpdate(ring, 0);
    const auto* a = ring.pairs[0].get();
    const auto* f1 = ring.spots[0].get();
    ASSERT_TRUE(a && f1);
    EXPECT_NEAR(a->x(), ring.centerX + 72 * std::cos(1.0), 1e-9);
    EXPECT_NEAR(f1->y(), ring.centerY + 72 * std::sin(1 + M_PI / 3), 1e-9);
}

// The first ring stands still for 3 s, then turns at 0.2 rad/s through bursts 3 to 6 and stops when they
// are over; the second starts at the angle the first stopped at and turns twice as fast.
TEST_F(VolcanoRings, TheRingsTurnOnlyWhileTheirBurstsRunAndTheSecondStartsWhereTheFirstStopped) {
    auto& l = volcano([](VolcanoProbe& p) {
        p.burstRotatingGrounds(false);
        p.nextBurst();
        p.burstRotatingGrounds(true);
    });
    runFor(2.9);
    EXPECT_EQ(l.rotater, 0);
    runFor(1);
    EXPECT_NEAR(l.rotater, 0.2 * 0.9, 0.2 / 64 * 2);
    sweepUntil(4, 120);
    ASSERT_EQ(l.burstsEnded(), 4);
    const double stopped = l.rotater;
    EXPECT_GT(stopped, 0.2 * 12);
    run(3);
    ASSERT_EQ(l.rings().size(), 2u);
    const auto& second = *l.rings()[1];
    ASSERT_EQ(second.pairs.size(), 4u);
    EXPECT_DOUBLE_EQ(l.rotater, stopped) << "the second ring stands still for its first 3 s";
    const auto* a = second.pairs[0].get();
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->x(), second.centerX + 72 * std::cos(stopped), 1e-9);
    EXPECT_NEAR(a->y(), second.centerY + 72 * std::sin(stopped), 1e-9);
    EXPECT_EQ(second.spots.size(), 0u);
    EXPECT_EQ(second.lavaSpots.size(), 5u);
    std::vector<std::size_t> destinies;
    for (const auto& s : second.lavaSpots) destinies.push_back(s.get() ? s.get()->numDestinies() : 99);
    EXPECT_EQ(destinies, (std::vector<std::size_t>{1, 0, 1, 0, 0}));
    runFor(4);
    EXPECT_NEAR(l.rotater - stopped, 0.4 * (4 + 3.0 / 64 - 3), 0.4 / 64 * 3);
    sweepUntil(8, 120);
    const double end = l.rotater;
    runFor(1);
    EXPECT_EQ(l.rotater, end) << "burst 24 holds nothing: the second ring stops with burst 23";
}

// A held carrier that dies sends one replacement along its path, not held, that never comes back; one that
// leaves the view sends none.
TEST_F(VolcanoRings, AReturningCarrierComesBackOnceWhenItDiesAndNeverWhenItFlees) {
    for (const bool dies : {true, false}) {
        SCOPED_TRACE(dies ? "dies" : "flees");
        auto& l = volcano();
        l.returningCarrier({.x = -32, .y = -40, .toX = 32, .toY = 80})(0, 0);
        auto carriers = live<game::RobotoConveyer3x1>();
        ASSERT_EQ(carriers.size(), 1u);
        EXPECT_EQ(carriers[0]->nPieces(), 3);
        EXPECT_EQ(l.minionsLeft(), 1);
        runFor(1.5);
        if (dies) {
            carriers[0]->die(true);
        } else {
            // Its riders gone, it leaves the view.
            for (const auto& pizza : live<game::RobotoPizzaStopped>()) pizza->die(true);
            for (int i = 0; i < 64 * 30 && !carriers[0]->killed(); ++i) run(1);
            ASSERT_TRUE(carriers[0]->killed());
        }
        run(2);
        auto next = live<game::RobotoConveyer3x1>();
        ASSERT_EQ(next.size(), dies ? 1u : 0u);
        EXPECT_EQ(l.minionsLeft(), 0) << "the replacement holds nothing";
        if (!dies) continue;
        EXPECT_EQ(next[0]->nPieces(), 3);
        EXPECT_EQ(next[0]->glide().toX, 32);
        next[0]->die(true);
        run(2);
        EXPECT_TRUE(live<game::RobotoConveyer3x1>().empty()) << "only once";
    }
}

}  // namespace
