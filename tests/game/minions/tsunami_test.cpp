// The tsunami: the stones' shared meter and its tints, the wave a full meter makes, the timeline it holds,
// the sweep in which it soaks and dries its swimmers, and the stones' full look until it goes.
#include "game/objects/Tsunami.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/Session.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/pieces/hideouts/HideoutHole.hpp"
#include "game/levels/Level.hpp"
#include "game/objects/TsunamiStone.hpp"
#include "tests/game/minions/MinionWorld.hpp"

namespace {

using game::Thing;
using game::Tsunami;
using game::TsunamiStone;
using miniontest::MinionWorld;

constexpr double DT = MinionWorld::DT;
constexpr int SECOND = 64;

/// Each test starts with the timeline running (the flag outlives the worlds).
class TsunamiTest : public ::testing::Test {
  protected:
    void SetUp() override { game::Level::unfreezeTimeline(); }
    void TearDown() override { game::Level::unfreezeTimeline(); }
};

/// The game-clock advances a delayed call waits, the one of the frame it was made in counted: at least one.
double framesOf(double delay) {
    return std::max(1.0, std::ceil(delay / DT));
}

std::shared_ptr<TsunamiStone> stoneAt(double x, double y) {
    return Thing::create<TsunamiStone>(x, y);
}

TEST_F(TsunamiTest, EachHitFillsTheSharedMeterAndTintsEveryStoneTheFifthMakesTheWave) {
    MinionWorld world;
    auto a = stoneAt(40, 100);
    auto b = stoneAt(120, 100);
    const std::vector<std::uint32_t> tints = {0xD6D6FF, 0xADADFF, 0x8484FF, 0x5B5BFF};
    for (std::size_t i = 0; i < tints.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE((i % 2 ? b : a)->hit(1)) << "a stone is never destroyed";
        EXPECT_DOUBLE_EQ(TsunamiStone::filled(), double(i + 1));
        EXPECT_EQ(TsunamiStone::allColor(), tints[i]);
        EXPECT_EQ(a->userColor(), tints[i]);
        EXPECT_EQ(b->userColor(), tints[i]);
        EXPECT_EQ(TsunamiStone::tsunami(), nullptr);
    }
    EXPECT_EQ(world.plays("sfx_tsunami_wave"), 0);
    a->hit(1);
    ASSERT_NE(TsunamiStone::tsunami(), nullptr);
    EXPECT_EQ(world.plays("sfx_tsunami_wave"), 1);
    EXPECT_TRUE(game::Level::isTimelineFrozen());
    EXPECT_DOUBLE_EQ(TsunamiStone::filled(), 0);
    for (const auto& s : {a, b}) {
        EXPECT_TRUE(s->showsFull());
        EXPECT_EQ(s->userColor(), 0xFFFFFFu);
    }
    b->hit(3);
    EXPECT_DOUBLE_EQ(TsunamiStone::filled(), 0) << "a full stone ignores hits";
    EXPECT_DOUBLE_EQ(a->life(), 1);
}

TEST_F(TsunamiTest, OneStrongHitMakesTheWaveAtOnceAndWhatIsBeyondIsLost) {
    MinionWorld world;
    auto stone = stoneAt(80, 100);
    stone->hit(3);
    stone->hit(7);
    EXPECT_NE(TsunamiStone::tsunami(), nullptr);
    EXPECT_DOUBLE_EQ(TsunamiStone::filled(), 0);
    EXPECT_EQ(world.live<Tsunami>().size(), 1u);
}

TEST_F(TsunamiTest, AStoneMadeDuringTheWaveFillsButMakesNoSecondWave) {
    MinionWorld world;
    stoneAt(40, 100)->hit(5);
    auto* wave = TsunamiStone::tsunami();
    ASSERT_NE(wave, nullptr);
    auto late = stoneAt(120, 100);
    EXPECT_FALSE(late->showsFull());
    late->hit(5);
    EXPECT_EQ(TsunamiStone::tsunami(), wave);
    EXPECT_EQ(world.live<Tsunami>().size(), 1u);
    EXPECT_TRUE(late->showsFull());
}

TEST_F(TsunamiTest, SwimmersGetWetRightEdgeFirstAndDryLeftEdgeFirst) {
    MinionWorld world;
    // Beside the screen the delays come out below 0 and run at once.
    const std::vector<double> xs = {10, 80, 150, 200, -40};
    std::vector<std::shared_ptr<miniontest::Swimmer>> swimmers;
    for (double x : xs) swimmers.push_back(world.swimmer(x, 120));
    auto stone = stoneAt(80, 30);
    game::Level::freezeTimeline();  // someone else's freeze: the wave clears the one flag
    stone->hit(5);
    auto wave = world.live<Tsunami>().at(0);
    const long made = world.ticks;

    const int inEnd = world.tickUntil([&] { return wave->currentView() == wave->stayView(); }, 200);
    ASSERT_GT(inEnd, 0);
    world.tickFor(SECOND * 3 / 4 - inEnd);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(xs[i]);
        ASSERT_EQ(swimmers[i]->wet.size(), 1u);
        // The contact begins in the first frame; the sweep waits 0.5 s x (W - x) / W from there.
        EXPECT_NEAR(swimmers[i]->wet[0] - made, framesOf(0.5 * (160 - xs[i]) / 160) - 1, 1.01);
        EXPECT_TRUE(swimmers[i]->dry.empty());
    }
    EXPECT_LT(swimmers[2]->wet[0], swimmers[1]->wet[0]);
    EXPECT_LT(swimmers[1]->wet[0], swimmers[0]->wet[0]);
    EXPECT_TRUE(game::Level::isTimelineFrozen());
    EXPECT_TRUE(stone->showsFull());

    // The stay lasts 1.5 s from the end of the in clip (96 frames are exactly 1.5 s, not more); then the
    // timeline runs again and the drying sweeps.
    const long stayBegan = made + inEnd;
    ASSERT_GT(world.tickUntil([&] { return wave->dead(); }, 400), 0);
    EXPECT_EQ(world.ticks - stayBegan, 97);
    EXPECT_FALSE(game::Level::isTimelineFrozen());
    EXPECT_FALSE(stone->showsFull()) << "the stones refresh as the wave goes out";
    EXPECT_EQ(wave->group(), 1);
    const long out = world.ticks;
    world.tickFor(SECOND * 3 / 4);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(xs[i]);
        ASSERT_EQ(swimmers[i]->dry.size(), 1u);
        EXPECT_NEAR(swimmers[i]->dry[0] - out, framesOf(0.5 * xs[i] / 160) - 2, 1.01);
    }
    EXPECT_LT(swimmers[0]->dry[0], swimmers[1]->dry[0]);
    EXPECT_LT(swimmers[1]->dry[0], swimmers[2]->dry[0]);

    ASSERT_GT(world.tickUntil([&] { return wave->killed(); }, 200), 0) << "removed after its out clip";
    EXPECT_EQ(TsunamiStone::tsunami(), nullptr);
}

TEST_F(TsunamiTest, ASwimmerKilledBeforeItsCallIsNotCalled) {
    MinionWorld world;
    auto early = world.swimmer(10, 120);
    auto late = world.swimmer(10, 120);
    stoneAt(80, 30)->hit(5);
    world.tickFor(4);
    early->kill();
    auto wave = world.live<Tsunami>().at(0);
    world.tickUntil([&] { return wave->dead(); }, 400);
    late->kill();
    world.tickFor(SECOND);
    EXPECT_TRUE(early->wet.empty());
    EXPECT_EQ(late->wet.size(), 1u);
    EXPECT_TRUE(late->dry.empty());
}

TEST_F(TsunamiTest, AContactThatBeginsTwiceSoaksAndDriesTwice) {
    MinionWorld world;
    auto swimmer = world.swimmer(150, 120);
    stoneAt(80, 30)->hit(5);
    world.tickFor(SECOND / 4);
    // Out of the physics and back, as the finger lifted and put down while the wave stays.
    swimmer->disableCollisions();
    world.tick();
    swimmer->enableCollisions();
    auto wave = world.live<Tsunami>().at(0);
    world.tickUntil([&] { return wave->killed(); }, 400);
    world.tickFor(SECOND);
    EXPECT_EQ(swimmer->wet.size(), 2u);
    EXPECT_EQ(swimmer->dry.size(), 2u);
}

TEST_F(TsunamiTest, TheFullLookLastsTenSecondsAtMostWithoutTheWavesEnd) {
    MinionWorld world;
    auto a = stoneAt(40, 100);
    auto b = stoneAt(120, 100);
    a->hit(5);
    // A wave removed without going out (as off the view) never refreshes the stones itself.
    world.live<Tsunami>().at(0)->kill();
    world.tickFor(10 * SECOND - 1);
    EXPECT_TRUE(a->showsFull());
    EXPECT_NEAR(TsunamiStone::fullTime(), 10 - DT, 1e-9) << "counted once a frame for both stones";
    world.tick();
    EXPECT_FALSE(a->showsFull());
    EXPECT_FALSE(b->showsFull());
    EXPECT_EQ(TsunamiStone::tsunami(), nullptr) << "the wave it pointed to is gone";
    a->hit(5);
    EXPECT_NE(TsunamiStone::tsunami(), nullptr) << "a new wave";
}

TEST_F(TsunamiTest, TheMeterOutlivesTheGameplayItWasFilledIn) {
    game::Session session;
    {
        MinionWorld world;
        stoneAt(80, 100)->hit(2);
    }
    MinionWorld replay;
    auto stone = stoneAt(80, 100);
    EXPECT_DOUBLE_EQ(TsunamiStone::filled(), 2);
    EXPECT_EQ(stone->userColor(), 0xADADFFu);
    stone->hit(3);
    EXPECT_NE(TsunamiStone::tsunami(), nullptr);
}

TEST_F(TsunamiTest, PizzasAndHolesUnderTheWave) {
    MinionWorld world;
    auto hole = Thing::create<game::HideoutHole>(120, 120);
    auto guest = Thing::create<game::RobotoPizzaStopped>();
    guest->setPosition(120, 120);
    auto walker = Thing::create<game::RobotoPizzaStopped>();
    walker->setPosition(40, 60);
    world.tickFor(2);
    ASSERT_EQ(hole->hidingGuy(), guest.get());
    stoneAt(80, 30)->hit(5);
    world.tickFor(SECOND / 2);
    EXPECT_EQ(hole->hidingGuy(), nullptr) << "the flooded hole lets its guest out";
    EXPECT_FALSE(hole->isActive());
    EXPECT_TRUE(walker->isSwimming());
    EXPECT_TRUE(guest->isSwimming()) << "out in the water, it swims too";
    auto wave = world.live<Tsunami>().at(0);
    world.tickUntil([&] { return wave->killed(); }, 400);
    world.tickFor(SECOND);
    EXPECT_FALSE(walker->isSwimming());
    EXPECT_EQ(walker->group(), 4);
    EXPECT_TRUE(hole->isActive()) << "dry again";
}

}  // namespace
