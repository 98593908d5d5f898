#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Finger.hpp"
#include "game/GlobalSignals.hpp"
#include "game/enemies/pieces/MoleHole.hpp"
#include "game/enemies/pieces/MoleHoleSet.hpp"
#include "game/enemies/pieces/effects/VulnerableEffect.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "game/objects/grounds/SafeGround.hpp"
#include "game/powers/projectiles/ProjectileMediumPlasmaShot.hpp"
#include "tests/game/scenery/SceneryFixture.hpp"

namespace {

using game::MoleHole;
using game::MoleHoleSet;

class MoleTest : public scenerytest::SceneryFixture {
  protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        start();
        run(1);
    }
    /// A set of its own counting its signals.
    std::shared_ptr<MoleHoleSet> moles(std::int32_t amount, std::vector<std::int32_t> types) {
        auto set = MoleHoleSet::make(amount, std::move(types));
        set->signalKilledAMole.add([this] { ++killed; });
        set->signalAllMolesDead.add([this] { ++allDead; });
        return set;
    }
    /// Frames until the hole shows a mole, at most `limit`; the seconds it took.
    double untilOut(const MoleHole& hole, double limit = 3) {
        double t = 0;
        while (hole.hasNoMoles() && t < limit) {
            run(1);
            t += DT;
        }
        return t;
    }
    /// Frames while the mole is still coming out (its collisions on, not yet showing its stay).
    void untilShown(const MoleHole& hole) {
        for (int f = 0; f < 30 && hole.isActive() && hole.currentView() == 3; ++f) run(1);
    }

  public:
    /// The avatar enters the world on the hole.
    void touch(const MoleHole& hole) {
        auto& f = *state->finger();
        f.setPosition(hole.x(), hole.y() - 3);
        f.enterScreen();
        run(2);
    }

  protected:
    int killed = 0, allDead = 0;
};

TEST_F(MoleTest, ARedMoleComesOutAboutASecondInHurtsAtATouchAndGoesBackInToComeAgain) {
    auto set = moles(1, {MoleHole::TYPE_RED});
    auto hole = set->attachHole(80, 120);
    EXPECT_TRUE(hole->hasNoMoles());
    EXPECT_FALSE(hole->isActive()) << "an empty hole can be neither hit nor touched";
    EXPECT_FALSE(hole->isInGame());
    EXPECT_EQ(hole->group(), MoleHole::GROUP);
    EXPECT_NEAR(untilOut(*hole), 1, 2 * DT);
    EXPECT_EQ(hole->moleType(), MoleHole::TYPE_RED);
    EXPECT_TRUE(hole->isActive());
    EXPECT_EQ(set->hiddenMoles(), 0);
    EXPECT_GE(hole->timeCount(), MoleHole::TIME_TO_HIDE_MIN - 2 * DT);
    EXPECT_LE(hole->timeCount(), MoleHole::TIME_TO_HIDE_MAX);

    // A touch costs the avatar a life and leaves the mole; a second one while invincible costs nothing.
    const double lives = state->finger()->life();
    touch(*hole);
    EXPECT_EQ(state->finger()->life(), lives - 1);
    EXPECT_EQ(hole->moleType(), MoleHole::TYPE_RED);
    touch(*hole);
    EXPECT_EQ(state->finger()->life(), lives - 1);
    EXPECT_EQ(killed, 0);

    // It stays out for its time (the hit's freeze holds it too), goes in, back to the stock, and comes out
    // of the same hole again.
    for (int f = 0; f < 200 && hole->timeCount() > 0; ++f) run(1);
    EXPECT_FALSE(hole->isActive());
    EXPECT_FALSE(hole->hasNoMoles()) << "going in still counts as present";
    // Going in, it fired three medium shots from the hole: down, down-left and down-right.
    std::vector<double> directions;
    for (const auto& shot : state->all<game::ProjectileMediumPlasmaShot>())
        directions.push_back(shot->direction);
    std::sort(directions.begin(), directions.end());
    EXPECT_EQ(directions, (std::vector<double>{-45, 0, 45}));
    EXPECT_EQ(set->hiddenMoles(), 1);
    runFor(0.5);
    EXPECT_TRUE(hole->hasNoMoles() || hole->isActive());
    EXPECT_LT(untilOut(*hole, 1), 0.7);
    EXPECT_EQ(set->totalMoles(), 1);
}

/// What kills a mole that is out, and whether it pays.
struct KillCase {
    std::string name;
    std::int32_t type;
    std::function<void(MoleTest&, MoleHole&)> kill;
    double points;
};

class MoleKill : public MoleTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(MoleKill, DestroysTheMoleOnceLeavesTheHoleAndSignals) {
    const auto& c = GetParam();
    auto set = moles(1, {c.type});
    auto hole = set->attachHole(80, 120);
    untilOut(*hole);
    untilShown(*hole);
    const double lives = state->finger()->life();
    c.kill(*this, *hole);
    run(2);
    EXPECT_TRUE(hole->hasNoMoles());
    EXPECT_FALSE(hole->isActive());
    EXPECT_FALSE(hole->killed()) << "the hole stays";
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(allDead, 1);
    EXPECT_EQ(set->totalMoles(), 0);
    EXPECT_EQ(state->scoreBuffer(), c.points);
    EXPECT_EQ(state->finger()->life(), lives);
    runFor(3);
    EXPECT_TRUE(hole->hasNoMoles()) << "a destroyed mole never returns";
    EXPECT_EQ(killed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, MoleKill,
    ::testing::Values(
        KillCase{"GreenTouched", MoleHole::TYPE_GREEN, [](MoleTest& t, MoleHole& h) { t.touch(h); }, 200},
        KillCase{"RedShot", MoleHole::TYPE_RED, [](MoleTest&, MoleHole& h) { h.hit(1); }, 200},
        KillCase{"GreenShot", MoleHole::TYPE_GREEN, [](MoleTest&, MoleHole& h) { h.hit(1); }, 200},
        // A boss's death kills every mole out, for no points.
        KillCase{
            "BossDeath", MoleHole::TYPE_RED,
            [](MoleTest&, MoleHole&) { game::FingerState::signals()->everyoneShouldDieSignal.dispatch(); },
            0}),
    [](const auto& info) { return info.param.name; });

TEST_F(MoleTest, AGreenMoleFlashesGreenWhileItIsOut) {
    auto set = moles(1, {MoleHole::TYPE_GREEN});
    auto hole = set->attachHole(80, 120);
    untilOut(*hole);
    untilShown(*hole);
    EXPECT_TRUE(std::dynamic_pointer_cast<game::VulnerableEffect>(hole->getEffect()));
    bool green = false;
    for (int f = 0; f < 64 && hole->isActive(); ++f) {
        run(1);
        const auto c = hole->colorNow();
        green = green || (((c >> 8) & 0xFF) > ((c >> 16) & 0xFF) + 40);
    }
    EXPECT_TRUE(green) << "tinted green at some frame";
    for (int f = 0; f < 64 && !hole->hasNoMoles(); ++f) run(1);
    EXPECT_FALSE(hole->getEffect()) << "the effect goes with the mole";
}

TEST_F(MoleTest, WithEveryHoleTakenTheSetRetriesEveryQuarterSecond) {
    // A second mole 0.2 s after the first, which stays out 0.85 s at least.
    auto set = MoleHoleSet::make(3, {MoleHole::TYPE_RED}, 1, 0.2, 0);
    auto hole = set->attachHole(80, 120);
    untilOut(*hole);
    EXPECT_EQ(set->hiddenMoles(), 2);
    EXPECT_NEAR(set->appearMoleCount(), 0.2, DT);
    // The countdown runs out within the mole's stay: the attempt fails and the next one is a quarter on.
    for (int f = 0; f < 64 && set->appearMoleCount() > DT; ++f) run(1);
    run(1);
    EXPECT_TRUE(hole->isActive());
    EXPECT_NEAR(set->appearMoleCount(), MoleHoleSet::RETRY_DELAY, DT);
    EXPECT_EQ(set->hiddenMoles(), 2);
}

TEST_F(MoleTest, MolesMovedAwayStillSignalTheirOldSetWhenTheyDie) {
    auto first = moles(3, {MoleHole::TYPE_RED});
    auto holes =
        std::vector{first->attachHole(40, 120), first->attachHole(80, 120), first->attachHole(120, 120)};
    auto second = MoleHoleSet::make(1, {MoleHole::TYPE_GREEN});
    runFor(3);  // all three out at some point; wait until each is out
    int out = 0;
    for (auto& h : holes) out += h->isActive() ? 1 : 0;
    ASSERT_GE(out, 2);
    first->transferMoles(*second);
    EXPECT_EQ(first->totalMoles(), 0);
    EXPECT_EQ(second->totalMoles(), 4);
    EXPECT_EQ(second->hiddenMoles(), 1 + 3);
    EXPECT_LE(first->hiddenMoles(), 0) << "moles out take the hidden count below zero";
    for (auto& h : holes)
        if (h->isActive()) h->hit(1);
    run(1);
    EXPECT_EQ(allDead, out) << "every later death of a moved mole signals again";
}

TEST_F(MoleTest, ASetPassesOverAHoleThatLeftTheWorld) {
    auto set = moles(4, {MoleHole::TYPE_GREEN});
    auto gone = set->attachHole(40, 120);
    auto kept = set->attachHole(120, 120);
    gone->kill();
    run(1);
    ASSERT_EQ(set->holes().size(), 1u);
    for (int i = 0; i < 3; ++i) {
        untilOut(*kept);
        kept->hit(1);
        run(2);
    }
    EXPECT_EQ(killed, 3);
}

TEST_F(MoleTest, AGroundSetWithMolesCarriesAHoleOnEveryTile) {
    auto set = moles(2, {});
    auto ground = game::GroundSet::makeMatrixWithMoles(set, 80, 100,
                                                       {.cols = 3, .rows = 2, .pivotCol = 1, .pivotRow = 0});
    ASSERT_EQ(set->holes().size(), 6u);
    EXPECT_EQ(set->typesOfMoles(), (std::vector<std::int32_t>{MoleHole::TYPE_GREEN, MoleHole::TYPE_RED}));
    for (std::int32_t i = 0; i < ground->length(); ++i) {
        auto tile = ground->at(static_cast<std::size_t>(i));
        ASSERT_EQ(tile->attachedThings().size(), 1u);
        EXPECT_EQ(tile->attachedThings()[0], set->holes()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(set->holes()[static_cast<std::size_t>(i)]->x(), tile->x());
    }
    ground->setY(60);
    run(1);
    for (std::int32_t i = 0; i < ground->length(); ++i)
        EXPECT_EQ(set->holes()[static_cast<std::size_t>(i)]->y(),
                  ground->at(static_cast<std::size_t>(i))->y())
            << "the holes ride their tiles";
}

}  // namespace
