// The Volcano's opening and boss approach played in a gameplay state: where the path's tiles, the altars,
// the fireball spots and the pizzas stand, what holds the bursts, and the arena two view heights above.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/CameraDirector.hpp"
#include "game/enemies/bosses/hand/DaddyHand.hpp"
#include "game/enemies/hazards/FireBallSpot.hpp"
#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "game/objects/grounds/SafeGround.hpp"
#include "game/objects/grounds/SmallGround.hpp"
#include "tests/game/volcano/VolcanoFixture.hpp"

namespace {

using game::Level5;
using volcanotest::VolcanoProbe;

// Each test scripts one stretch of the level, notes the camera's y before the first frame and
// plays on to just past the time of an entry. Because the view climbs, places are compared with
// that first top, or with a world line derived from it, and seldom with the moving view. The
// helpers turn tile sets into plain coordinate sets that can be compared whole.
class VolcanoOpening : public volcanotest::VolcanoFixture {
  protected:
    double cameraY() { return state->cameraDirector().y(); }
    /// The tile centres of a set, as (x, view y) pairs read against the view's top at `top`.
    static std::set<std::pair<double, double>> centres(const game::GroundSet& set, double top) {
        // A set folds two tiles at one place into a single pair, so a doubled tile does not show
        // here; the test of the path adds up the lengths to catch that.
        std::set<std::pair<double, double>> out;
        // A place in the set may give no tile, and such places are left out.
        for (int i = 0; i < set.length(); ++i)
            if (auto tile = set.at(static_cast<std::size_t>(i))) out.insert({tile->x(), tile->y() - top});
        return out;
    }
    static std::set<std::pair<double, double>> grid(std::vector<double> xs, double firstRow, double lastRow) {
        // Both end rows are included: -440 to -320 in steps of 30 gives -440, -410, -380, -350 and
        // -320. Whole numbers add up exactly in a double, so the last row is not missed and the
        // sets can be compared for equality.
        std::set<std::pair<double, double>> out;
        for (double x : xs)
            for (double y = firstRow; y <= lastRow; y += Level5::TILE) out.insert({x, y});
        return out;
    }
};

TEST_F(VolcanoOpening, ThePathIsThreeTouchingSetsOfSmallTilesFromTheBaseToTheTopBlock) {
    auto& l = volcano([](VolcanoProbe& p) { p.burstVolcanoIntro(); });
    const double top = cameraY();
    run(1);
    ASSERT_EQ(l.volcanoPath().size(), 3u);
    const auto* base = l.volcanoPath()[0].get();
    const auto* neck = l.volcanoPath()[1].get();
    const auto* block = l.volcanoPath()[2].get();
    ASSERT_TRUE(base && neck && block);
    const std::vector<double> wide = {5, 35, 65, 95, 125, 155};
    // The sets touch because their nearest rows are one tile apart: the base starts at -50 and the
    // neck ends at -80, the neck starts at -290 and the block ends at -320.
    EXPECT_EQ(centres(*base, top), grid(wide, -50, 220));
    EXPECT_EQ(centres(*neck, top), grid({50, 80, 110}, -290, -80));
    EXPECT_EQ(centres(*block, top), grid(wide, -440, -320));
    // Columns times rows: 6 * 10, 3 * 8 and 6 * 5.
    EXPECT_EQ(base->length() + neck->length() + block->length(), 60 + 24 + 30);
    EXPECT_NE(std::dynamic_pointer_cast<game::SmallGround>(base->at(0)), nullptr) << "small volcano tiles";
    // Nothing of the path holds the burst; the climb is under way.
    EXPECT_EQ(l.minionsLeft(), 0);
    runFor(2);
    EXPECT_LT(cameraY(), top);
}

TEST_F(VolcanoOpening, TheAltarsSpotsAndPizzasComeInTurnAndOnlyThePizzasHoldTheBurst) {
    auto& l = volcano([](VolcanoProbe& p) { p.burstVolcanoIntro(); });
    const double top = cameraY();
    // World lines of the highest tile rows of the neck and the block. They stay put while the
    // camera climbs, so later entries are measured from them.
    const double neckTop = top - 290;
    const double blockTop = top - 440;
    // The altars are due at 2 s; stopping right after leaves them almost no time to drift.
    runFor(2.02);
    auto altars = live<game::AltarBase>();
    ASSERT_EQ(altars.size(), 4u);
    std::vector<double> ys;
    for (const auto& a : altars) ys.push_back(a->y() - cameraY());
    // Sorted so that the check does not depend on the order in which the altars are listed.
    std::sort(ys.begin(), ys.end());
    // Made at the entry's point + their offsets, a frame of drift down the climbing view at most.
    const std::vector<double> want = {30, 70, 110, 150};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(ys[i], want[i], 1.5) << i;
    for (const auto& a : altars) EXPECT_LT(a->x(), -30);
    EXPECT_EQ(l.minionsLeft(), 0) << "the altars hold nothing";

    runFor(1);
    auto spots = live<game::FireBallSpot>();
    ASSERT_EQ(spots.size(), 3u);
    std::set<std::pair<double, double>> at;
    for (const auto& s : spots) at.insert({s->x(), s->y() - neckTop});
    // The last x is written as a product so that the exact comparison meets the same rounded
    // double; it is about 142.4.
    EXPECT_EQ(at, (std::set<std::pair<double, double>>{{16, 120}, {144, 40}, {0.89 * 160, 180}}));
    for (const auto& s : spots) EXPECT_EQ(s->numDestinies(), 1u);

    EXPECT_TRUE(live<game::RobotoPizza>().empty());
    // The clock comes to about 10.02 s, just past the pizzas' entry at 10 s, so they have walked
    // less than the 2 px allowed below.
    runFor(7);
    auto pizzas = live<game::RobotoPizza>();
    ASSERT_EQ(pizzas.size(), 4u);
    // Keyed by x, so two pizzas in one column would leave fewer than four entries and fail the
    // comparison.
    std::map<double, double> walks;
    for (const auto& p : pizzas) {
        walks[p->x()] = p->walkingDistanceY();
        EXPECT_NEAR(p->y() - blockTop, -80, 2) << "80 px above the top block, just set out";
    }
    EXPECT_EQ(walks, (std::map<double, double>{{32, 110}, {64, 80}, {96, 80}, {128, 110}}))
        << "the outer two walk further";
    EXPECT_EQ(l.minionsLeft(), 4);
    // Burst 1 cannot end before its pizzas are gone, however long after the climb.
    runFor(14);
    EXPECT_EQ(l.burstsEnded(), 0);
    for (const auto& p : live<game::RobotoPizza>()) p->die(false);
    run(2);
    EXPECT_EQ(l.burstsEnded(), 1);
    // The next burst's first entry has no delay, so one more frame is enough for its robot to be
    // there.
    run(1);
    EXPECT_EQ(live<game::BrawnyRoboto>().size(), 1u);
    EXPECT_EQ(l.minionsLeft(), 1);
}

TEST_F(VolcanoOpening, TheHandsArenaIsMadeTwoViewHeightsAboveTheTopAndTheHandAloneHoldsTheBurst) {
    auto& l = volcano([](VolcanoProbe& p) {
        p.burstHand();
        // Opens an empty burst behind the hand's, which the end of the test needs to see pass by
        // itself.
        p.nextBurst();
    });
    const double top = cameraY();
    run(1);
    std::set<double> setYs;
    for (const auto& obj : state->objects())
        if (auto set = std::dynamic_pointer_cast<game::GroundSet>(obj)) setYs.insert(set->y());
    // Objects made during a frame can still be waiting in the pending list, so both lists are
    // searched.
    for (const auto& obj : state->pending())
        if (auto set = std::dynamic_pointer_cast<game::GroundSet>(obj)) setYs.insert(set->y());
    EXPECT_EQ(setYs, (std::set<double>{top - 480})) << "the arena's sets, all at its top line";
    EXPECT_EQ(l.minionsLeft(), 0);
    // The camera has arrived by 5.1 s and the hand is due at 6 s, so the arena is seen empty
    // first; one second more brings the hand.
    runFor(5.1);
    EXPECT_NEAR(cameraY(), top - 480, 1e-6);
    EXPECT_TRUE(live<game::DaddyHand>().empty());
    runFor(1);
    auto hands = live<game::DaddyHand>();
    ASSERT_EQ(hands.size(), 1u);
    EXPECT_EQ(l.assignedBoss(), hands[0].get());
    EXPECT_EQ(l.minionsLeft(), 1);
    hands[0]->die(false);
    // The burst ends when the hand is removed, which takes an unfixed time after its death, so
    // this waits frame by frame for up to 20 s.
    for (int i = 0; i < 64 * 20 && l.burstsEnded() < 1; ++i) run(1);
    ASSERT_EQ(l.burstsEnded(), 1) << "the hand's removal ends its burst";
    run(2);
    EXPECT_EQ(l.burstsLeft(), 0u) << "the empty last burst passes at once";
}

}  // namespace
