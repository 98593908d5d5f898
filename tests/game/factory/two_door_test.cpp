// The factory's two-door rooms played: each door sends out its robots until it is done, each side its pizza
// groups or dragons until both doors are; the third room adds a suicide robot to every laser robot and the
// fourth sends catapults and drifting pizzas.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaPointlessGun.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/RobotoSnakeRingHead.hpp"
#include "game/enemies/minions/SuicideRoboto.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/items/AltarItemButton.hpp"
#include "tests/game/factory/FactoryFixture.hpp"

namespace {

using factorytest::FactoryFixture;
using game::AdornFactoryDoor;

class TwoDoorRooms : public FactoryFixture {
  protected:
    /// The room's two doors, left first.
    std::pair<AdornFactoryDoor*, AdornFactoryDoor*> doors() {
        auto d = standingDoors();
        EXPECT_EQ(d.size(), 2u);
        if (d.size() != 2) return {nullptr, nullptr};
        if (d[0]->x() > d[1]->x()) std::swap(d[0], d[1]);
        return {d[0], d[1]};
    }
    /// Runs until the door is shut (closed and met by shots), then ends it as asked.
    enum class End { Wreck, Removed };
    void endDoor(AdornFactoryDoor* door, End how) {
        ASSERT_GT(runUntil([&] { return !door->isOpen() && door->isActive(); }, 1000), 0);
        if (how == End::Wreck)
            door->hit(door->life());
        else
            door->kill();
    }
    /// One frame in which every new robot of the room is noted by its door's side (x left of the middle or
    /// not) and killed at once, so that the feeds run at their quickest.
    struct Watched {
        Seen ids;
        std::map<bool, std::vector<double>> lasers, pizzas, catapults;
    };
    void watch(Watched& seen) {
        for (auto* r : fresh<game::LaseRoboto>(seen.ids)) {
            seen.lasers[r->x() < 80].push_back(seconds());
            r->die(true);
        }
        for (auto* c : fresh<game::RobotoCatapult>(seen.ids)) {
            seen.catapults[c->x() < 80].push_back(seconds());
            c->die(false);
        }
        for (auto* p : fresh<game::RobotoPizza>(seen.ids))
            if (!dynamic_cast<game::RobotoPizzaStopped*>(p)) seen.pizzas[p->x() < 80].push_back(seconds());
        for (auto* p : live<game::RobotoPizza>())
            if (!dynamic_cast<game::RobotoPizzaStopped*>(p)) p->die(true);
        run(1);
    }
    /// Marks what is out as seen and ends it: a feed's next robot waits for the one before it to go.
    void sweep(Watched& seen) {
        for (auto* r : fresh<game::LaseRoboto>(seen.ids)) r->die(false);
        fresh<game::RobotoPizza>(seen.ids);
    }
};

// Room 2: one door done stops its own feed only; both done stop the side feeds and end the room. A door
// that has left the game counts as done.
TEST_F(TwoDoorRooms, ADoneDoorStopsItsFeedAndBothStopTheSides) {
    for (const End how : {End::Wreck, End::Removed}) {
        SCOPED_TRACE(int(how));
        auto& level = playFrom(2, {}, false);
        run(1);
        const double y = roomY();
        auto [left, right] = doors();
        ASSERT_TRUE(left && right);
        EXPECT_EQ(left->x(), 40);
        EXPECT_EQ(right->x(), 120);
        EXPECT_EQ(left->life(), 25);
        EXPECT_FALSE(left->isOpen());
        // The first laser robots, where the feed puts them.
        ASSERT_GT(runUntil([&] { return live<game::LaseRoboto>().size() == 2; }, 200), 0);
        for (auto* r : live<game::LaseRoboto>()) {
            auto* door = r->x() < 80 ? left : right;
            EXPECT_EQ(r->x(), door->x());
            EXPECT_NEAR(r->y(), door->y() - 20, 2);
            EXPECT_EQ(r->settings().yToStopAndFire, door->y() + 40);
            EXPECT_EQ(r->settings().stopAngle, door == left ? -30 : 30);
            EXPECT_TRUE(door->isOpen());
        }
        Watched seen;
        while (seconds() < 10) watch(seen);
        EXPECT_GE(seen.lasers[true].size(), 2u);
        EXPECT_GE(seen.lasers[false].size(), 2u);
        EXPECT_GE(seen.pizzas[true].size(), 8u) << "the left side sends group after group";
        EXPECT_GE(seen.pizzas[false].size(), 8u);
        endDoor(left, how);
        run(1);
        // What came out before the door was done is not its feed's doing after it.
        sweep(seen);
        Watched after;
        after.ids = seen.ids;
        const double leftDone = seconds();
        while (seconds() < leftDone + 10) watch(after);
        EXPECT_TRUE(after.lasers[true].empty()) << "the left feed ended with its door";
        EXPECT_GE(after.lasers[false].size(), 2u) << "the right door goes on";
        EXPECT_GE(after.pizzas[true].size(), 4u) << "the sides go on while one door stands";
        EXPECT_EQ(level.burstsEnded(), 0);
        endDoor(right, how);
        run(2);
        EXPECT_EQ(level.burstsEnded(), 1);
        sweep(after);
        Watched last;
        last.ids = after.ids;
        const double bothDone = seconds();
        while (seconds() < bothDone + 10) watch(last);
        EXPECT_TRUE(last.lasers[true].empty());
        EXPECT_TRUE(last.lasers[false].empty());
        EXPECT_TRUE(last.pizzas[true].empty()) << "no group once both doors are done";
        EXPECT_TRUE(last.pizzas[false].empty());
        (void)y;
    }
}

TEST_F(TwoDoorRooms, PizzaGroupsComeInFoursFromOutsideTheScreenAndWalkSixtyPxInward) {
    playFrom(2, {}, false);
    run(1);
    const double y = roomY();
    ASSERT_GT(runUntil([&] { return live<game::RobotoPizza>().size() == 8; }, 400), 0);
    std::map<bool, std::vector<game::RobotoPizza*>> sides;
    for (auto* p : live<game::RobotoPizza>()) sides[p->x() < 80].push_back(p);
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left);
        const auto& group = sides[left];
        ASSERT_EQ(group.size(), 4u);
        std::set<double> xs, ys;
        for (auto* p : group) {
            xs.insert(std::round(p->x()));
            ys.insert(std::round(p->y() * 100) / 100);
            // Walking in: what is left of its 60 px.
            EXPECT_GT(p->walkingDistanceX() * (left ? 1 : -1), 0);
            EXPECT_LE(std::abs(p->walkingDistanceX()), 60);
            EXPECT_EQ(p->walkingDistanceY(), 0);
            EXPECT_FALSE(p->desperationAxisY()) << "it flees sideways";
        }
        ASSERT_EQ(ys.size(), 2u);
        EXPECT_NEAR(*ys.rbegin() - *ys.begin(), 20, 0.01);
        EXPECT_GE(*ys.begin() - y, 90);
        EXPECT_LT(*ys.begin() - y, 140);
        EXPECT_EQ(xs.size(), 2u);
    }
}

// Room 10: every opening brings a laser robot and a suicide robot together, and the door stays open 2.5 s.
TEST_F(TwoDoorRooms, TheThirdRoomsDoorsSendALaserAndASuicideRobotAtEachOpening) {
    playFrom(10, {}, false);
    run(1);
    auto [left, right] = doors();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->life(), 15);
    EXPECT_EQ(live<game::Turret>().size(), 4u);
    EXPECT_EQ(live<game::AltarItemButton>().size(), 3u);
    Seen ids;
    std::map<const AdornFactoryDoor*, std::vector<double>> openings;
    std::map<const AdornFactoryDoor*, bool> wasOpen;
    int pairs = 0;
    while (seconds() < 14) {
        for (auto* door : {left, right}) {
            if (door->isOpen() && !wasOpen[door]) openings[door].push_back(seconds());
            wasOpen[door] = door->isOpen();
        }
        auto lasers = fresh<game::LaseRoboto>(ids);
        auto suicides = fresh<game::SuicideRoboto>(ids);
        ASSERT_EQ(lasers.size(), suicides.size()) << "together, at " << seconds();
        for (std::size_t i = 0; i < lasers.size(); ++i) {
            auto* door = lasers[i]->x() < 80 ? left : right;
            auto* suicide = (suicides[0]->x() < 80) == (door == left) ? suicides[0] : suicides.back();
            EXPECT_NEAR(lasers[i]->y(), door->y() - 30, 2);
            EXPECT_EQ(suicide->x(), door->x() + (door == left ? -20 : 20));
            EXPECT_NEAR(suicide->y(), door->y() - 20, 2);
            ++pairs;
        }
        for (auto* r : lasers) r->die(true);
        for (auto* s : suicides) s->die(true);
        run(1);
        for (auto* door : {left, right}) {
            if (wasOpen[door] && door->isOpen()) {
                EXPECT_LT(seconds() - openings[door].back(), 2.5 + 0.05) << "shut again 2.5 s after opening";
            }
        }
    }
    EXPECT_GE(pairs, 6);
    EXPECT_GE(openings[left].size(), 3u);
}

// Room 11: a catapult destroyed at once brings the next from its door 3 to 5 s later; the drifting pizzas
// come from both sides every second until both doors are done.
TEST_F(TwoDoorRooms, TheFourthRoomsCatapultsComeBackThreeToFiveSecondsLater) {
    auto& level = playFrom(11, {}, false);
    run(1);
    auto [left, right] = doors();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(live<game::Turret>().size(), 2u);
    Watched seen;
    Seen drifting;
    std::map<bool, std::vector<double>> pizzas;
    while (seconds() < 30) {
        for (auto* p : fresh<game::RobotoPizzaPointlessGun>(drifting)) {
            const bool fromLeft = p->velocityX() > 0;
            pizzas[fromLeft].push_back(seconds());
            EXPECT_EQ(p->velocityX(), fromLeft ? 30 : -30);
            EXPECT_NEAR(p->x() - state->cameraPosition().x, fromLeft ? -32 : 192, 1);
        }
        watch(seen);
    }
    for (const bool side : {true, false}) {
        SCOPED_TRACE(side);
        const auto& times = seen.catapults[side];
        ASSERT_GE(times.size(), 5u);
        EXPECT_GE(times[0], 0.5);
        EXPECT_LE(times[0], 1.55);
        for (std::size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], 3) << i;
            EXPECT_LE(times[i] - times[i - 1], 5 + 2 * DT) << i;
        }
    }
    // The first drifting pizzas a second after their generators, which come 1.5 s after the build.
    ASSERT_FALSE(pizzas[true].empty());
    EXPECT_NEAR(pizzas[true][0], 2.5, 0.05);
    EXPECT_NEAR(pizzas[false][0], 2.5, 0.05);
    endDoor(left, End::Wreck);
    endDoor(right, End::Wreck);
    run(2);
    EXPECT_EQ(level.burstsEnded(), 1);
    Seen later = drifting;
    runFor(4);
    EXPECT_TRUE(fresh<game::RobotoPizzaPointlessGun>(later).empty()) << "the generators end with the room";
}

// Room 5: the dragons hold the burst; one destroyed while the doors stand brings the next of its side 2 s
// later, and one still alive when the second door falls keeps the room open until it is gone.
TEST_F(TwoDoorRooms, TheDragonsHoldTheRoomUntilTheyAreGone) {
    auto& level = playFrom(5, {}, false);
    run(1);
    auto [left, right] = doors();
    ASSERT_TRUE(left && right);
    Seen ids;
    std::vector<game::RobotoSnakeRingHead*> heads;
    ASSERT_GT(runUntil(
                  [&] {
                      for (auto* h : fresh<game::RobotoSnakeRingHead>(ids)) heads.push_back(h);
                      return heads.size() == 2;
                  },
                  400),
              0);
    EXPECT_GE(seconds(), 2.5);
    heads[0]->die(true);
    const double killed = seconds();
    heads.clear();
    ASSERT_GT(runUntil([&] { return !fresh<game::RobotoSnakeRingHead>(ids).empty(); }, 400), 0);
    EXPECT_NEAR(seconds() - killed, 2, 0.05);
    endDoor(left, End::Wreck);
    endDoor(right, End::Wreck);
    runFor(1);
    EXPECT_EQ(level.burstsEnded(), 0) << "the dragons on screen keep the room open";
    ASSERT_EQ(live<game::RobotoSnakeRingHead>().size(), 2u);
    for (auto* h : live<game::RobotoSnakeRingHead>()) h->die(true);
    runFor(0.5);
    EXPECT_EQ(level.burstsEnded(), 1);
    runFor(4);
    EXPECT_TRUE(fresh<game::RobotoSnakeRingHead>(ids).empty()) << "no dragon once both doors are done";
}

}  // namespace
