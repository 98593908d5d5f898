// The factory's two challenge rooms played: the copter maze, won by shooting down 35 of its 48 counted
// copters, and the climb, lost by lifting the finger once the button is charged and won at the top door.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/adornments/AdornFactoryWall.hpp"
#include "game/enemies/bosses/saw/SawLine.hpp"
#include "game/enemies/minions/Robotocopter.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/BossButton.hpp"
#include "game/levels/challenge/Challenge.hpp"
#include "tests/game/factory/FactoryFixture.hpp"

namespace {

using factorytest::FactoryFixture;
using game::AdornFactoryDoor;

class ChallengeRooms : public FactoryFixture {
  protected:
    /// The challenge events of the run as "event bonus".
    std::vector<std::string> verdicts() const {
        // Start events are left out, so an empty list means that no challenge has been decided
        // yet. The bonus is cut to a whole number, which makes 500.0 read as "won 500".
        std::vector<std::string> out;
        for (const auto& c : shown.challenges)
            if (c.event != "start") out.push_back(c.event + " " + std::to_string(static_cast<int>(c.bonus)));
        return out;
    }
};

TEST_F(ChallengeRooms, TheMazeIsWonByThirtyFiveOfItsCountedCoptersWithAHundredAPieceBeyond) {
    struct Row {
        const char* what;
        bool firstFour;
        int later;
        const char* verdict;
    };
    // The first four copters do not count. Killing 40 later ones is 5 beyond the needed 35 and
    // gives 500, while 34 later ones still lose although 38 were shot in all.
    const std::vector<Row> table = {
        {"35 of the counted", false, 35, "won 0"},
        {"40, and the first four", true, 40, "won 500"},
        {"34 and the first four", true, 34, "lost 0"},
    };
    bool first = true;
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // Does not wait for the camera to arrive, because copters and altars are timed from the
        // start of the room and the test must see them from the first one on.
        auto& level = playFrom(4, {}, false);
        run(1);
        const double y = roomY();
        // Zero point for the times below; their tolerance of 0.05 s absorbs the frames already
        // run.
        const double built = seconds();
        EXPECT_EQ(live<game::AdornFactoryWall>().size(), 8u) << "six maze walls and the gate's two";
        auto doors = standingDoors();
        ASSERT_EQ(doors.size(), 1u);
        AdornFactoryDoor* door = doors[0];
        EXPECT_TRUE(door->isOpen());
        Seen copters, altars;
        std::vector<double> upper, lower;
        int seen = 0;
        // Negative until the door has been seen dead, so only the first such frame is recorded.
        double doorDied = -1;
        // The 45 s limit lies above the 39.1 s script and stops the loop if the burst never ends.
        while (level.burstsEnded() == 0 && seconds() - built < 45) {
            for (auto* c : fresh<game::Robotocopter>(copters)) {
                // Copters 0 to 3 follow firstFour. Later ones are numbered from 0 again by taking
                // off 4, so with later = 35 the copters 4 to 38 die and the rest live.
                const bool kill = seen < 4 ? row.firstFour : seen - 4 < row.later;
                ++seen;
                if (kill) c->die(true);
            }
            // Sorts each new altar into a row by its height below the room's y, with 200 as the
            // dividing line, and notes when it was first seen.
            for (auto* a : fresh<game::AltarBase>(altars))
                (a->y() - y < 200 ? upper : lower).push_back(seconds() - built);
            if (!door->isDead()) {
                EXPECT_FALSE(door->isActive()) << "open, no shot meets it";
            }
            run(1);
            if (doorDied < 0 && door->isDead()) doorDied = seconds() - built;
        }
        EXPECT_EQ(seen, 52) << "4 and 48";
        EXPECT_NEAR(doorDied, 39.1, 0.05) << "the script ends the door";
        EXPECT_EQ(level.burstsEnded(), 1);
        EXPECT_EQ(verdicts(), std::vector<std::string>{row.verdict});
        if (first) {
            // Upper row from 2 s, lower from 7 s, each every 10 s.
            ASSERT_EQ(upper.size(), 4u);
            ASSERT_EQ(lower.size(), 4u);
            // The last pair, for i = 3, comes at 32 s and 37 s, still before the door dies.
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(upper[i], 2 + 10 * i, 0.05);
                EXPECT_NEAR(lower[i], 7 + 10 * i, 0.05);
            }
        }
        first = false;
    }
}

class Climb : public ChallengeRooms {
  protected:
    /// Waits for the start button to stand still and puts the finger on it.
    game::BossButton* pressButton() {
        // Stays null when no altar stops within 1000 frames or when its button is of another
        // class, so callers must check the result.
        game::BossButton* button = nullptr;
        runUntil(
            [&] {
                // A moving altar is not enough: its button would leave the spot where the finger
                // is about to go down.
                auto altars = live<game::AltarBase>();
                if (altars.empty() || altars[0]->currentState() != game::AltarBase::STATE_STOPPED)
                    return false;
                button = dynamic_cast<game::BossButton*>(altars[0]->altarButton().get());
                return true;
            },
            1000);
        if (!button) return nullptr;
        touch(button->x(), button->y());
        return button;
    }
    void touch(double x, double y) {
        auto* finger = state->finger();
        const auto cam = state->cameraPosition();
        // The finger's position is in screen coordinates, so the camera is subtracted from the
        // world point. A button at y + 160 with the camera at y is touched at screen height 160.
        // The position is set before enterScreen, so the finger comes down in the right place.
        finger->screenPos = {x - cam.x, y - cam.y};
        finger->enterScreen();
        run(1);
    }
    void lift() {
        // One frame is run after the finger leaves, so the game has a chance to react before the
        // test looks.
        state->finger()->leaveScreen();
        run(1);
    }
};

TEST_F(Climb, LiftingTheFingerAfterTheChargeLosesAtOnceAndEndsTheRoom) {
    enum class Play { LiftBeforeCharge, LiftAfterCharge, ASawCuts, ShootTheDoor };
    // Each way of playing starts the room anew through playFrom. The first three leave the loop
    // body early, and what remains at the end is the run that shoots the door.
    for (const Play play :
         {Play::LiftBeforeCharge, Play::LiftAfterCharge, Play::ASawCuts, Play::ShootTheDoor}) {
        SCOPED_TRACE(int(play));
        auto& level = playFrom(8);
        const double y = roomY();
        auto doors = standingDoors();
        ASSERT_EQ(doors.size(), 1u);
        AdornFactoryDoor* door = doors[0];
        // The camera climbs 240 from the room's y, and the gate stands 31 below the top of the
        // view it ends in.
        EXPECT_EQ(door->y(), y - 240 + 31) << "the gate stands at the top of the climb";
        ASSERT_NE(level.runningChallenge(), nullptr);
        EXPECT_EQ(level.runningChallenge()->instruction(), "Press the button and DON'T LIFT YOUR FINGER!");
        auto* button = pressButton();
        ASSERT_NE(button, nullptr);
        EXPECT_NEAR(button->y(), y + 160, 0.5);
        if (play == Play::LiftBeforeCharge) {
            // One second is shorter than the 1.5 s charge, so the finger leaves while the button
            // is still charging.
            runFor(1);
            lift();
            runFor(1);
            EXPECT_TRUE(verdicts().empty()) << "before the charge lifting costs nothing";
            EXPECT_FALSE(door->isDead());
            continue;
        }
        // Watched by a handle: a charged button goes, and is freed, within the wait.
        const eng::Ref<game::Thing> held = button->ref();
        // The handle is tested with alive before it is followed, because the button may already
        // have been freed.
        ASSERT_GT(runUntil([&] { return !held.alive() || held->killed(); }, 200), 0) << "charged after 1.5 s";
        const double charged = seconds();
        if (play == Play::LiftAfterCharge) {
            // Two seconds with the finger down bring no verdict, which shows that the lifting
            // loses and not the charge itself.
            runFor(2);
            EXPECT_TRUE(verdicts().empty());
            lift();
            run(1);
            EXPECT_EQ(verdicts(), std::vector<std::string>{"lost 0"});
            EXPECT_TRUE(door->isDead()) << "the finish ends the door";
            run(2);
            EXPECT_EQ(level.burstsEnded(), 1) << "and with it the room";
            continue;
        }
        // Three saw lines across the top of the climb, taking turns every 0.5 s.
        run(1);
        // The count is asserted before the loop below indexes the list, and the table relies on
        // the order in which the lines are returned.
        auto lines = live<game::SawLine>();
        ASSERT_EQ(lines.size(), 3u);
        struct Line {
            double x;
            std::vector<game::Vector2D> path;
            bool rotateToRight;
        };
        const std::vector<Line> table = {
            {20, {{-180, 0}, {0, 0}, {0, 480}}, true},
            {140, {{180, 0}, {180, 60}, {0, 60}, {0, 480}}, false},
            {80, {{180, 0}, {0, 0}, {0, 480}}, true},
        };
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i]->x(), table[i].x);
            EXPECT_EQ(lines[i]->y(), y - 190);
            EXPECT_EQ(lines[i]->path(), table[i].path);
            EXPECT_EQ(lines[i]->rotateToRight, table[i].rotateToRight);
            EXPECT_DOUBLE_EQ(lines[i]->lineVelocity, 1.0 / 6);
            // Three lines taking turns every 0.5 s make 1.5 s between two saws of the same line.
            EXPECT_EQ(lines[i]->generationInterval, 1.5);
        }
        // With the finger left unprotected on the button, a saw must reach it within 64 * 20
        // frames.
        if (play == Play::ASawCuts) {
            // The finger stays where the third line's saws fall.
            ASSERT_GT(runUntil([&] { return !verdicts().empty(); }, 64 * 20), 0);
            EXPECT_EQ(verdicts(), std::vector<std::string>{"lost 0"});
            EXPECT_TRUE(door->isDead());
            EXPECT_TRUE(live<game::SawLine>().empty()) << "the finish ends the lines";
            run(2);
            EXPECT_EQ(level.burstsEnded(), 1);
            continue;
        }
        // The camera climbs the screen in 22 s with the finger down (kept from the saws), its weapon held
        // back meanwhile; then its shots break the door at the top.
        state->finger()->setSafeFromSaw(true);
        state->finger()->disableHold();
        // Half of the 22 s climb. Steady motion would put the camera at y - 120 here, so a smaller
        // value shows that it has passed the midpoint.
        runFor(11);
        EXPECT_LT(state->cameraPosition().y, y - 120) << "eased out: more than half the way at half the time";
        while (seconds() - charged < 22.05) run(1);
        EXPECT_NEAR(state->cameraPosition().y, y - 240, 0.01);
        EXPECT_TRUE(verdicts().empty());
        EXPECT_FALSE(door->isDead());
        // Given back only after the climb has been checked, so the door's end and the win come
        // from shots fired at the top.
        state->finger()->enableHold();
        ASSERT_GT(runUntil([&] { return level.burstsEnded() == 1; }, 1000), 0);
        EXPECT_TRUE(door->isDead());
        EXPECT_EQ(verdicts(), std::vector<std::string>{"won 0"}) << "a win without bonus points";
    }
}

}  // namespace
