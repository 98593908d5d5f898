// The factory's entry, weapon-change, copter and turret rooms played: what each room builds, how its door
// behaves, what ends its bursts and what its waves pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/SoundSystemProxy.hpp"
#include "game/adornments/AdornClosedTrap.hpp"
#include "game/background/ThemeFactory.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/RobotocopterGunner.hpp"
#include "game/enemies/minions/SuicideRoboto.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/powers/PowerLaserBeam.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/HoldGreen.hpp"
#include "game/weapons/HoldRed.hpp"
#include "game/weapons/HoldYellow.hpp"
#include "game/weapons/TapGreen.hpp"
#include "game/weapons/TapRed.hpp"
#include "tests/game/factory/FactoryFixture.hpp"

namespace {

using factorytest::FactoryFixture;
using game::AdornClosedTrap;
using game::AdornFactoryDoor;
using game::Thing;
using game::Turret;

class FactoryRooms : public FactoryFixture {
  protected:
    /// Kills every live thing of the class, for points or not.
    template <typename T>
    int killAll(bool reward) {
        int n = 0;
        for (auto* t : live<T>()) {
            t->die(reward);
            ++n;
        }
        return n;
    }
};

// Shooting the four entry pizzas ends the first burst; the door then closes and the traps become turrets,
// the side quest's members: it pays only when both fall for points, never at its start.
TEST_F(FactoryRooms, TheEntryRoomsPizzasOpenTheSideQuestOfItsTwoTurrets) {
    enum class Turrets { BothForPoints, OneForPoints, LeftStanding };
    for (const Turrets how : {Turrets::BothForPoints, Turrets::OneForPoints, Turrets::LeftStanding}) {
        SCOPED_TRACE(int(how));
        auto& level = playFrom(0);
        const double y = roomY();
        EXPECT_EQ(y, -240);
        EXPECT_EQ(state->cameraPosition().y, y);
        auto doors = standingDoors();
        ASSERT_EQ(doors.size(), 1u);
        AdornFactoryDoor* door = doors[0];
        EXPECT_EQ(door->x(), 80);
        EXPECT_TRUE(door->isOpen());
        EXPECT_EQ(door->life(), 20);
        ASSERT_EQ(live<game::RobotoPizzaStopped>().size(), 2u);
        ASSERT_EQ(live<AdornClosedTrap>().size(), 2u);
        EXPECT_EQ(live<AdornClosedTrap>()[0]->x(), 20);
        EXPECT_EQ(live<AdornClosedTrap>()[1]->x(), 140);
        ASSERT_GT(runUntil([&] { return live<game::RobotoPizza>().size() == 6; }, 200), 0)
            << "four walking pizzas besides the two stopped ones";
        EXPECT_EQ(level.burstsEnded(), 0);
        for (auto* p : live<game::RobotoPizza>())
            if (!dynamic_cast<game::RobotoPizzaStopped*>(p)) p->die(true);
        run(2);
        EXPECT_EQ(level.burstsEnded(), 1) << "the stopped pizzas hold nothing";
        runFor(0.55);
        EXPECT_FALSE(door->isOpen());
        EXPECT_TRUE(live<AdornClosedTrap>().empty());
        auto turrets = live<Turret>();
        ASSERT_EQ(turrets.size(), 2u);
        runFor(1);
        EXPECT_EQ(messages("SIDE QUEST"), 0) << "an empty wave pays nothing when it starts";
        if (how == Turrets::BothForPoints) {
            turrets[0]->die(true);
            turrets[1]->die(true);
        } else if (how == Turrets::OneForPoints) {
            turrets[0]->die(true);
            turrets[1]->die(false);
        }
        run(2);
        EXPECT_EQ(level.burstsEnded(), 1) << "the door holds the second burst";
        door->hit(door->life());
        // The last copters come 2.9 s into the burst.
        runFor(2);
        EXPECT_EQ(level.burstsEnded(), 2);
        EXPECT_TRUE(live<Turret>().empty()) << "the next room's preamble takes what stands";
        EXPECT_EQ(messages("SIDE QUEST"), how == Turrets::BothForPoints ? 1 : 0);
    }
}

TEST_F(FactoryRooms, TheWeaponChangeRoomOffersEveryHoldColourButTheOneHeld) {
    struct Row {
        eng::ClassRef hold;
        std::vector<std::uint32_t> offered;
    };
    const std::vector<Row> table = {
        {{}, {game::HoldGreen::COLOR, game::HoldRed::COLOR, game::HoldYellow::COLOR}},
        {eng::ClassRef::of<game::HoldGreen>("HoldGreen"),
         {game::HoldBlue::COLOR, game::HoldRed::COLOR, game::HoldYellow::COLOR}},
        {eng::ClassRef::of<game::HoldYellow>("HoldYellow"),
         {game::HoldBlue::COLOR, game::HoldGreen::COLOR, game::HoldRed::COLOR}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.hold ? row.hold.name() : "the level's own");
        auto& level = playFrom(1, row.hold);
        const double y = roomY();
        runFor(4);
        std::vector<std::uint32_t> colors;
        for (auto* altar : live<game::AltarBase>()) {
            auto* button = dynamic_cast<game::AltarItemButton*>(altar->altarButton().get());
            ASSERT_NE(button, nullptr);
            colors.push_back(button->item()->itemColor());
            // Blue and green come from the left to x 40, red and yellow from the right to x 120.
            const bool fromLeft =
                colors.back() == game::HoldBlue::COLOR || colors.back() == game::HoldGreen::COLOR;
            EXPECT_EQ(*altar->moveToX(), fromLeft ? 40 : 120);
            EXPECT_EQ(
                *altar->moveToY() - y,
                colors.back() == game::HoldBlue::COLOR || colors.back() == game::HoldRed::COLOR ? 100 : 150);
        }
        std::sort(colors.begin(), colors.end());
        auto want = row.offered;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(colors, want);
        auto doors = standingDoors();
        ASSERT_EQ(doors.size(), 1u);
        EXPECT_GE(doors[0]->x(), 40);
        EXPECT_LT(doors[0]->x(), 120);
        EXPECT_EQ(doors[0]->life(), 10);
        EXPECT_FALSE(doors[0]->isOpen());
        EXPECT_EQ(level.burstsEnded(), 0);
        doors[0]->hit(10);
        run(2);
        EXPECT_EQ(level.burstsEnded(), 1) << "the door is the room's key";
    }
}

// The copter room's door is made open and closed at once, opens at +1 before its closing clip is over, and
// shuts again 1 s after the thirteenth copter: shots at it do nothing until then.
TEST_F(FactoryRooms, TheCopterRoomsDoorCanBeShotOnlyOnceTheCoptersAreOut) {
    auto& level = playFrom(3, {}, false);
    run(1);
    auto doors = standingDoors();
    ASSERT_EQ(doors.size(), 1u);
    AdornFactoryDoor* door = doors[0];
    EXPECT_EQ(door->life(), 2);
    EXPECT_EQ(live<game::RobotoPizzaStopped>().size(), 8u);
    EXPECT_EQ(live<AdornClosedTrap>().size(), 8u);
    EXPECT_TRUE(live<Turret>().empty());
    Seen seen;
    int copters = 0;
    // 1 + 13 x 0.6 + 1 s after the build the door starts closing.
    while (seconds() < 9.75) {
        if (frames % 8 == 0) shotAt(door->x(), door->y());
        copters += static_cast<int>(fresh<game::RobotocopterGunner>(seen).size());
        run(1);
        ASSERT_EQ(door->life(), 2) << "at " << seconds() << " s";
    }
    EXPECT_EQ(copters, 13);
    EXPECT_TRUE(level.factoryTheme()->foregroundGenerationLocked);
    runFor(1.5);
    EXPECT_FALSE(level.factoryTheme()->foregroundGenerationLocked) << "the copter room unlocks the props";
    EXPECT_FALSE(door->isOpen());
    shotAt(door->x(), door->y());
    run(3);
    EXPECT_LT(door->life(), 2) << "shut, it takes hits";
    // The buttons with tap weapons on the floor.
    int red = 0, green = 0;
    for (auto* b : live<game::AltarItemButton>()) {
        red += dynamic_cast<game::TapRed*>(b->item().get()) != nullptr;
        green += dynamic_cast<game::TapGreen*>(b->item().get()) != nullptr;
    }
    EXPECT_EQ(red, 1);
    EXPECT_EQ(green, 1);
}

TEST_F(FactoryRooms, TheSecondCopterRoomHasThreeTurretsAmongItsSixUpperPlaces) {
    std::set<std::vector<int>> layouts;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        eng::seedRandom(seed);
        playFrom(6, {}, false);
        run(1);
        const double y = roomY();
        std::vector<int> layout(8, -1);
        auto place = [&](const Thing& t, int kind) {
            const int column = t.x() < 80 ? 0 : 1;
            const double row = (t.y() - y - 62) / 40;
            ASSERT_EQ(row, std::round(row));
            EXPECT_EQ(t.x(), column == 0 ? 24 : 137);
            layout[static_cast<std::size_t>(row * 2 + column)] = kind;
        };
        for (auto* t : live<Turret>()) place(*t, 1);
        for (auto* t : live<AdornClosedTrap>()) place(*t, 0);
        EXPECT_EQ(std::count(layout.begin(), layout.begin() + 6, 1), 3);
        EXPECT_EQ(std::count(layout.begin(), layout.begin() + 6, 0), 3);
        EXPECT_EQ(layout[6], 0);
        EXPECT_EQ(layout[7], 0);
        layouts.insert(layout);
    }
    EXPECT_GT(layouts.size(), 2u) << "the turrets move with the seed";
}

// The turret room's door comes down after the first suicide robot, then opens every 4.5 s for the next one;
// destroyed while shut, it ends the cycle and the room.
TEST_F(FactoryRooms, TheTurretRoomsDoorCycleEndsOnADestroyedDoor) {
    auto& level = playFrom(7);
    const double y = roomY();
    EXPECT_EQ(live<Turret>().size(), 5u);
    EXPECT_EQ(live<AdornClosedTrap>().size(), 5u);
    ASSERT_GT(runUntil([&] { return !live<game::SuicideRoboto>().empty(); }, 200), 0);
    EXPECT_EQ(level.burstsEnded(), 0);
    killAll<game::SuicideRoboto>(true);
    run(2);
    ASSERT_EQ(level.burstsEnded(), 1);
    run(1);
    EXPECT_EQ(live<Turret>().size(), 10u) << "the traps became turrets";
    auto* door = standingDoors().at(0);
    Seen seen;
    std::vector<double> robots;
    const double start = seconds();
    while (seconds() - start < 11.5) {
        for (auto* r : fresh<game::SuicideRoboto>(seen)) {
            robots.push_back(seconds() - start);
            EXPECT_EQ(r->x(), 80);
            EXPECT_EQ(r->y(), door->y() - 20);
            r->die(false);
        }
        run(1);
    }
    ASSERT_EQ(robots.size(), 3u);
    EXPECT_NEAR(robots[0], 2, 0.05);
    EXPECT_NEAR(robots[1], 6.5, 0.05);
    EXPECT_NEAR(robots[2], 11, 0.05);
    // Shut from 1.5 s plus the closing clip after the last opening, until 4.5 s after it.
    runFor(2.5);
    ASSERT_FALSE(door->isOpen());
    ASSERT_TRUE(door->isActive());
    door->hit(door->life());
    runFor(0.1);
    EXPECT_TRUE(door->isDead());
    EXPECT_EQ(level.burstsEnded(), 2);
    runFor(8);
    EXPECT_TRUE(fresh<game::SuicideRoboto>(seen).empty()) << "no robot comes out of a wreck";
    EXPECT_EQ(door->currentView(), door->wreckView());
    (void)y;
}

// A room's first frame: every power goes but the laser beams, and every enemy piece of the room before dies
// without a point; props stay.
TEST_F(FactoryRooms, ARoomsFirstFrameClearsThePowersButTheBeamsAndTheEnemiesWithoutReward) {
    auto& level = playFrom(1);
    auto* door = standingDoors().at(0);
    auto shot = shotAt(80, roomY() + 120);
    auto beam = Thing::create<game::PowerLaserBeam>(true);
    beam->setPosition(80, roomY() + 100);
    auto turret = Thing::create<Turret>(Turret::Settings{.x = 40, .y = roomY() + 200});
    run(2);
    ASSERT_FALSE(shot->killed());
    const double score = state->scoreLevel();
    door->hit(door->life());
    ASSERT_GT(runUntil([&] { return level.burstsEnded() == 1; }, 10), 0);
    // The next room's entries at +0 fire in its first frame.
    run(1);
    EXPECT_TRUE(shot->killed());
    EXPECT_FALSE(beam->killed()) << "laser beams are left to their robots";
    EXPECT_TRUE(turret->killed());
    EXPECT_FALSE(door->killed()) << "the wreck stays";
    runFor(2);
    EXPECT_EQ(state->scoreLevel(), score) << "nobody scores for the clearing";
    EXPECT_NEAR(state->cameraPosition().y, -720, 1e-3);
}

// After the last two-door room the music fades out over 2 s and the camera takes 5 s to the boss room.
TEST_F(FactoryRooms, TheBossRoomIsReachedInFiveSecondsAfterTheMusicStops) {
    auto& level = playFrom(11);
    game::SoundSystemProxy::playBGM("bgm_level4");
    run(1);
    for (auto* door : standingDoors()) door->hit(door->life());
    ASSERT_GT(runUntil([&] { return level.burstsEnded() == 1; }, 100), 0);
    audio.clear();
    runFor(2.5);
    EXPECT_GT(state->cameraPosition().y, -3360 + 60) << "half way after half the time, eased";
    EXPECT_LT(state->cameraPosition().y, -3120 - 60);
    int stops = 0;
    for (const auto& c : audio.calls())
        stops += c.kind == eng::AudioCall::Kind::Stop && c.name == "bgm_level4";
    EXPECT_EQ(stops, 1) << "faded out in 2 s";
    runFor(2.6);
    EXPECT_NEAR(state->cameraPosition().y, -3360, 1e-3);
}

}  // namespace
