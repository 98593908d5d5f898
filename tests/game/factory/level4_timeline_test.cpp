// The factory chapter as it is built: the room list, the backgrounds it queues on its theme, and every
// burst's entries read back from the timeline, in the order and at the times the chapter's tables give.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/background/ThemeFactory.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/factory/Level4.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "tests/game/state/StateFixture.hpp"
#include "tests/support/TimelineTable.hpp"

namespace {

using game::Level4;
using testsupport::expectBurst;
using testsupport::TableLine;

class FactoryTimeline : public statetest::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        // The cast gives null both for an unknown name and for a level of another class. The fatal
        // assertion in SetUp then keeps the test body from running on a null level.
        level = std::dynamic_pointer_cast<Level4>(game::Level::make("Level4"));
        ASSERT_NE(level, nullptr) << "Level4 is registered under its name";
    }
    /// The preamble every room opens with.
    static std::vector<TableLine> preamble() {
        // A table line holds the pause since the previous entry, the time since the start of the
        // burst, the entry's name, a flag and, where there is one, the wave number.
        return {{0, 0, "clearRoom", false}, {0, 0, "cameraTarget", false}};
    }

    std::shared_ptr<Level4> level;
};

TEST_F(FactoryTimeline, TheChapterIsBuiltAsItsTitleWeaponAndFlagsSay) {
    EXPECT_EQ(level->chapterTitle(), "Chapter 4");
    EXPECT_EQ(level->chapterSubtitle(), "Zorvane Factory");
    EXPECT_TRUE(level->appearWithHUD);
    EXPECT_FALSE(level->appearWithLevelTitle) << "the entry room shows the title";
    EXPECT_TRUE(level->startWithFade);
    EXPECT_EQ(level->bossClass.name(), "DaddySawCommandCenter") << "though the boss room makes it itself";
    EXPECT_NE(std::dynamic_pointer_cast<game::HoldBlue>(level->standardHoldWeapon()), nullptr);
    EXPECT_EQ(level->standardTapWeapon(), nullptr);
    // Both accessors must give the same theme object. The check is fatal because the theme is
    // dereferenced right after it.
    ASSERT_EQ(level->levelTheme(), level->factoryTheme());
    EXPECT_TRUE(level->factoryTheme()->foregroundGenerationLocked) << "no props until a copter room";
}

TEST_F(FactoryTimeline, TheRoomListWithItsBackgroundsDistancesStartsAndClimbs) {
    struct Row {
        const char* function;
        std::vector<std::string> backgrounds;
        double startToEnd, startPoint, y, climb;
        std::size_t firstBurst;
    };
    // Each room starts 240 above the one before, plus that room's startToEnd: the climb at -2160
    // has 240 of its own, so the next room starts at -2640. Bursts run on by one per room except
    // after the entry and the turret room, which take two each; hence the jumps from 0 to 2 and
    // from 8 to 10.
    const std::vector<Row> table = {
        {"roomBegin", {"pre_entry", "entry"}, 0, 480, -240, 2, 0},
        {"roomChangeHoldPower", {"clean_brawn"}, 0, 240, -480, 2, 2},
        {"roomTwoDoorsPlusPizzas", {"ironhead_green"}, 0, 240, -720, 2, 3},
        {"roomCopters", {"clean_brawn"}, 0, 240, -960, 2, 4},
        {"roomCoptersChallenge", {"clean_yellow"}, 0, 240, -1200, 2, 5},
        {"roomTwoDoorsPlusDragons", {"ironhead_red"}, 0, 240, -1440, 2, 6},
        {"roomCoptersRedux", {"clean_brawn"}, 0, 240, -1680, 2, 7},
        {"roomTurretsAndLasers", {"ironhead_green"}, 0, 240, -1920, 2, 8},
        {"roomHoldDownChallenge", {"challenge_saw1", "challenge_saw2"}, 240, 240, -2160, 2, 10},
        {"roomChangeHoldPower", {"clean_brawn"}, 0, 240, -2640, 2, 11},
        {"roomTwoDoorsPlusPizzasSecond", {"clean_yellow"}, 0, 240, -2880, 2, 12},
        {"roomTwoDoorsPlusGenerators", {"ironhead_red"}, 0, 240, -3120, 2, 13},
        {"roomBoss", {"boss"}, 0, 240, -3360, 5, 14},
    };
    const auto& rooms = level->rooms();
    const auto& starts = level->roomStarts();
    // Both sizes are asserted first because the loop indexes the two lists with the table's index.
    ASSERT_EQ(rooms.size(), table.size());
    ASSERT_EQ(starts.size(), table.size());
    std::vector<std::string> queued;
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rooms[i].name, table[i].function);
        EXPECT_TRUE(rooms[i].levelFunction);
        EXPECT_EQ(rooms[i].textures, table[i].backgrounds);
        EXPECT_EQ(rooms[i].startToEndDistance, table[i].startToEnd);
        EXPECT_EQ(rooms[i].startPoint, table[i].startPoint);
        EXPECT_EQ(starts[i].y, table[i].y);
        EXPECT_EQ(starts[i].climbSeconds, table[i].climb);
        EXPECT_EQ(starts[i].firstBurst, table[i].firstBurst);
        // The camera's target is the room's y: the second entry of the room's first burst.
        const auto burst = level->timeline().burst(table[i].firstBurst);
        // The entry room and the boss room put one entry ahead of the preamble, a fade and a music
        // stop, so there clearRoom stands at 1 and elsewhere at 0.
        const std::size_t at = i == 0 ? 1 : i == 12 ? 1 : 0;
        // Two entries are read from position at, so the burst must reach at least to at + 1.
        ASSERT_GT(burst.size(), at + 1);
        EXPECT_EQ(burst[at].what, "clearRoom");
        EXPECT_EQ(burst[at + 1].what, "cameraTarget");
        for (const auto& t : table[i].backgrounds) queued.push_back(t);
    }
    // Room by room, bottom first, in list order.
    const auto& queue = level->factoryTheme()->roomQueue();
    // Copied into a vector so that the whole queue is compared at once, including its order and
    // the rooms that queue two backgrounds.
    EXPECT_EQ(std::vector<std::string>(queue.begin(), queue.end()), queued);
    // 13 rooms in 15 bursts and the empty trailing one.
    const auto view = level->timeline();
    ASSERT_EQ(view.bursts(), 16u);
    EXPECT_TRUE(view.burst(15).empty());
}

TEST_F(FactoryTimeline, TheEntryRoomsTwoBursts) {
    // In the second burst a gunner and a copter enter at the same moment, each for its own wave.
    // Waves 2 to 5 are started only after their third member is listed: 2 and 3 at 1.4 s, 4 and 5
    // at 2.9 s.
    const auto view = level->timeline();
    std::vector<TableLine> first = {{0, 0, "screenFadeOut", false}};
    for (auto& line : preamble()) first.push_back(line);
    for (const TableLine& line : std::vector<TableLine>{{0, 0, "entryGate", false},
                                                        {0, 0, "waveStart", false, 1},
                                                        {2, 2, "showLevelTitle", false},
                                                        {0, 2, "hudAndMusic", false},
                                                        {1, 3, "RobotoPizza", true},
                                                        {0, 3, "RobotoPizza", true},
                                                        {1, 4, "RobotoPizza", true},
                                                        {0, 4, "RobotoPizza", true}})
        first.push_back(line);
    expectBurst(view, 0, first);
    // The four pizzas stand where the table puts them.
    const auto& rows = view.burst(0);
    // The pizzas are entries 7 to 10 of the burst: the fade, two preamble lines, the gate, a wave
    // start, the title and the music come before them.
    const double xs[] = {0.38, 0.525, 0.38, 0.525}, ys[] = {0, 0, -20, -20};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[7 + i].xRatio, xs[i]);
        EXPECT_EQ(rows[7 + i].y, ys[i]);
    }
    // Waves: the side quest 1, L1 2, R1 3, L2 4, R2 5.
    expectBurst(view, 1,
                {{0.5, 0.5, "closeEntryDoor", true, 1},
                 {0.3, 0.8, "RobotocopterGunner", false, 2},
                 {0, 0.8, "Robotocopter", false, 3},
                 {0.3, 1.1, "RobotocopterGunner", false, 2},
                 {0, 1.1, "Robotocopter", false, 3},
                 {0.3, 1.4, "RobotocopterGunner", false, 2},
                 {0, 1.4, "Robotocopter", false, 3},
                 {0, 1.4, "waveStart", false, 2},
                 {0, 1.4, "waveStart", false, 3},
                 {0.9, 2.3, "RobotocopterGunner", false, 4},
                 {0, 2.3, "Robotocopter", false, 5},
                 {0.3, 2.6, "RobotocopterGunner", false, 4},
                 {0, 2.6, "Robotocopter", false, 5},
                 {0.3, 2.9, "RobotocopterGunner", false, 4},
                 {0, 2.9, "Robotocopter", false, 5},
                 {0, 2.9, "waveStart", false, 4},
                 {0, 2.9, "waveStart", false, 5}});
}

TEST_F(FactoryTimeline, TheOneEntryRoomsTheCopterRoomsAndTheTurretRoom) {
    const auto view = level->timeline();
    // Puts the shared preamble ahead of a room's own lines, so each table below lists only what is
    // special to the room.
    auto room = [](std::vector<TableLine> lines) {
        auto all = preamble();
        all.insert(all.end(), lines.begin(), lines.end());
        return all;
    };
    // Two rooms are built by the same function and must give identical bursts.
    for (const std::size_t burst : {2u, 11u})
        expectBurst(view, burst, room({{0, 0, "changeHoldPower", true}}));
    for (const std::size_t burst : {3u, 6u, 12u, 13u}) {
        SCOPED_TRACE(burst);
        const char* what = burst == 3    ? "twoDoorsPlusPizzas"
                           : burst == 6  ? "twoDoorsPlusDragons"
                           : burst == 12 ? "twoDoorsPlusPizzasSecond"
                                         : "twoDoorsPlusGenerators";
        std::vector<TableLine> lines = {{0, 0, what, true}};
        // Only the pause of the first generator is 1.5; the second follows with none, so both
        // appear at 1.5 s.
        if (burst == 13) {
            lines.push_back({1.5, 1.5, "generator", false});
            lines.push_back({0, 1.5, "generator", false});
        }
        expectBurst(view, burst, room(lines));
    }
    // Room 11's generators: left of the view at screen y 100, right of it at 120.
    const auto& generators = view.burst(13);
    // Entries 3 and 4, after the two preamble lines and the room's own entry.
    EXPECT_EQ(generators[3].xRatio, -0.2);
    EXPECT_EQ(generators[3].y, 100);
    EXPECT_EQ(generators[4].xRatio, 1.2);
    EXPECT_EQ(generators[4].y, 120);

    // The copter rooms: the build, the door opening at +1, thirteen gunners 0.6 s apart, right (first wave of
    // the room) or left (second), the two waves started, and 1 s later props unlocked and the door shut.
    const std::string ways = "RLLRRLRRLRLLR";
    // The wave numbers run on from the five of the entry room: the first copter room uses 6 for
    // the right and 7 for the left, the second 8 and 9.
    for (const auto& [burst, rightWave] : {std::pair{4u, 6}, {7u, 8}}) {
        SCOPED_TRACE(burst);
        std::vector<TableLine> lines = {{0, 0, "copterRoom", true}, {1, 1, "openDoor", false}};
        // Begins at the moment the door opens. Thirteen steps of 0.6 bring the last gunner to 8.8
        // s, and the door shuts at 9.8 s.
        double at = 1;
        for (const char way : ways) {
            at += 0.6;
            lines.push_back({0.6, at, "RobotocopterGunner", false, way == 'R' ? rightWave : rightWave + 1});
        }
        lines.push_back({0, at, "waveStart", false, rightWave});
        lines.push_back({0, at, "waveStart", false, rightWave + 1});
        lines.push_back({1, at + 1, "unlockPropsAndCloseDoor", false});
        // The small tolerance is needed because adding 0.6 over and over in floating point does
        // not land exactly on the listed times.
        expectBurst(view, burst, room(lines), 1e-9);
    }
    expectBurst(view, 8, room({{0, 0, "turretRoom", false}, {2, 2, "SuicideRoboto", true}}));
    EXPECT_EQ(view.burst(8)[3].xRatio, 0.495);
    EXPECT_EQ(view.burst(8)[3].y, -20);
    // The second burst of the turret room has no preamble, since that belongs to the opening of a
    // room and not to each burst.
    expectBurst(view, 9, {{0, 0, "doorCycle", true}});
}

TEST_F(FactoryTimeline, TheCopterMazeAndTheClimb) {
    const auto view = level->timeline();
    std::vector<TableLine> maze = preamble();
    maze.push_back({0, 0, "copterMaze", true});
    double at = 0;
    // Adds a copter 0.5 s after the given pause and moves the running time along, so each later
    // line depends on the calls before it.
    auto copter = [&](double pause) {
        at += pause + 0.5;
        maze.push_back({pause + 0.5, at, "Robotocopter", true});
    };
    // The four uncounted copters come at 2.5, 4.2, 5.9 and 7.6 s.
    copter(2);
    for (int i = 0; i < 3; ++i) copter(1.2);
    // The challenge begins at 11.1 s, after the first four copters, which is why those do not
    // count toward it.
    at += 3.5;
    maze.push_back({3.5, at, "challenge", false});
    // The counted copters are 26 here, one after a longer pause and 21 more, 48 in all. They end
    // at 24.1, 25.6 and 36.1 s, and the 3 s wait after them leads to 39.1.
    for (int i = 0; i < 26; ++i) copter(0);
    copter(1);
    for (int i = 1; i < 22; ++i) copter(0);
    at += 3;
    maze.push_back({3, at, "doorDies", false});
    expectBurst(view, 5, maze, 1e-9);
    EXPECT_NEAR(at, 39.1, 1e-9) << "the door dies 39.1 s after the build";

    auto climb = preamble();
    for (const TableLine& line : std::vector<TableLine>{
             {0, 0, "climbGate", true}, {1, 1, "challenge", false}, {2.5, 3.5, "startButton", false}})
        climb.push_back(line);
    // The button comes 2.5 s after the challenge has begun, at 3.5 s.
    expectBurst(view, 10, climb);
}

// The boss room's preamble clears the field before the boss is made; nothing after it clears it again while
// the boss lives, and the trailing burst is empty.
TEST_F(FactoryTimeline, TheBossBurstStopsTheMusicThenClearsThenMakesTheBoss) {
    const auto view = level->timeline();
    const auto& boss = view.burst(14);
    // Guards the three indexed reads below against a burst that is too short.
    ASSERT_GE(boss.size(), 3u);
    // All of these entries fall at time 0, so their order in the list alone decides that the music
    // stops and the field is cleared before the boss is made.
    EXPECT_EQ(boss[0].what, "stopMusic");
    EXPECT_EQ(boss[1].what, "clearRoom");
    EXPECT_EQ(boss[2].what, "cameraTarget");
    expectBurst(view, 14,
                {{0, 0, "stopMusic", false},
                 {0, 0, "clearRoom", false},
                 {0, 0, "cameraTarget", false},
                 {0, 0, "boss", true}});
    EXPECT_TRUE(view.burst(15).empty());
}

}  // namespace
