// The saw command centre and its arena: the platform's mark, the touch-downs around the cockpit, the swinging
// line durations, the side-enemy sets at the life thresholds, and the death that ends in the wreck.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/Finger.hpp"
#include "game/GlobalSignals.hpp"
#include "game/Thing.hpp"
#include "game/adornments/AdornFactoryDoor.hpp"
#include "game/enemies/bosses/saw/DaddySaw.hpp"
#include "game/enemies/bosses/saw/DaddySawCommandCenter.hpp"
#include "game/enemies/bosses/saw/DaddySawProtection.hpp"
#include "game/enemies/bosses/saw/DaddySawSafeGround.hpp"
#include "game/enemies/bosses/saw/DaddySawWall.hpp"
#include "game/enemies/bosses/saw/LongSaw.hpp"
#include "game/enemies/bosses/saw/PizzaLineGenerator.hpp"
#include "game/enemies/bosses/saw/SawLine.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/RobotoPizzaPointlessGun.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "game/levels/Level.hpp"
#include "game/utils/ColorOperations.hpp"
#include "game/vfxs/VFXBossDeath.hpp"
#include "tests/game/bosses/BossFixture.hpp"

namespace {

using game::DaddySawCommandCenter;
using game::Thing;
using Phase = DaddySawCommandCenter::Phase;

/// A small plain enemy piece that counts its deaths and their rewards.
class Walker final : public game::Piece {
  public:
    explicit Walker(Key key) : Piece(key, "walker") {}
    void initThing() override {
        Piece::initThing();
        setSize(4, 4);
    }
    int deaths = 0;
    int rewarded = 0;
    void die(bool reward) override {
        ++deaths;
        rewarded += reward;
        Piece::die(reward);
    }
};

// The tests share the camera's corner and a ref to the newest boss. Expected heights are written
// as offsets from the corner, such as top.y + 44, so they don't depend on where the level's view
// starts.
class SawBoss : public bosstest::BossFixture {
  protected:
    void SetUp() override {
        BossFixture::SetUp();
        // Read once, after the base SetUp, and not refreshed later. Some tests add top.x to an x
        // and others use the bare number; 30 and top.x + 30 are the same place only while top.x is
        // 0.
        top = game::Level::cameraPosition();
    }
    /// The boss at the top edge of the view, as its room's entry makes it.
    DaddySawCommandCenter& makeBoss() {
        auto made = Thing::create<DaddySawCommandCenter>(top.y);
        // A second makeBoss in the same test points this ref at the new boss, while a reference
        // the test took earlier still means the old one. The local pointer ends here, so the
        // returned reference relies on another owner to keep the boss alive.
        boss = eng::Ref<DaddySawCommandCenter>(made);
        return *made;
    }
    // Dereferences the ref without a check, so makeBoss has to run first and the boss must still
    // exist.
    DaddySawCommandCenter& b() { return *boss.get(); }
    /// The avatar touching down at the world point.
    game::Finger& touchDown(double x, double y) {
        // The same finger comes back on each call, so life and invincibility carry over from one
        // touch to the next unless the test resets them.
        auto& finger = *state->finger();
        // The finger holds two positions that must agree: the screen one is relative to the view's
        // corner, the other is in world units. Both are set before enterScreen so that it enters
        // at the wanted point and not at its previous one.
        finger.screenPos = {x - top.x, y - top.y};
        finger.setPosition(x, y);
        finger.enterScreen();
        return finger;
    }
    /// Runs past the boss show, so that game time runs at full speed again.
    void pastTheShow() {
        // The wait has two halves because a wait for full speed alone would end at once if the
        // show had not begun. An ASSERT that fails in here leaves only this helper; the calling
        // test goes on.
        ASSERT_GT(runUntil([&] { return state->slowDown() < 1; }), 0);
        ASSERT_GT(runUntil([&] { return state->slowDown() == 1; }), 0);
    }
    /// Kills the boss in the middle of its third set; the wreck at the show's end, or 12 s later when the
    /// show never ends.
    void dieAndWreck(bool showEnds);
    template <typename T>
    int count() {
        // Each call builds the list anew, so the count holds for the current frame only. The cast
        // lets it be compared with plain int literals without a signed-unsigned mismatch.
        return static_cast<int>(live<T>().size());
    }
    game::Vector2D top;
    eng::Ref<DaddySawCommandCenter> boss;
};

TEST_F(SawBoss, TheBossBuildsItsArenaAroundItselfAtTheTopOfTheRoom) {
    auto& boss = makeBoss();
    run(2);
    EXPECT_EQ(boss.x(), 80);
    EXPECT_EQ(boss.y(), top.y);
    EXPECT_EQ(boss.group(), 4);
    EXPECT_EQ(boss.life(), 300);
    ASSERT_EQ(count<game::DaddySawSafeGround>(), 1);
    ASSERT_EQ(count<game::DaddySawWall>(), 1);
    ASSERT_EQ(count<game::DaddySawProtection>(), 1);
    ASSERT_EQ(count<game::AdornFactoryDoor>(), 1);
    EXPECT_EQ(live<game::DaddySawSafeGround>()[0]->group(), 2);
    EXPECT_EQ(live<game::DaddySawProtection>()[0]->group(), 10);
    EXPECT_EQ(live<game::AdornFactoryDoor>()[0]->life(), 25);
    EXPECT_FALSE(live<game::AdornFactoryDoor>()[0]->isOpen());
    ASSERT_TRUE(boss.daddy());
    EXPECT_EQ(boss.daddy()->x(), 80);
    EXPECT_EQ(boss.daddy()->y(), top.y + 44);
    ASSERT_TRUE(boss.sawLine1() && boss.sawLine2());
    // The two lines stand 36 px either side of the boss: 80 - 36 = 44 and 80 + 36 = 116. Their
    // rotation flags are opposite.
    EXPECT_EQ(boss.sawLine1()->x(), 44);
    EXPECT_EQ(boss.sawLine2()->x(), 116);
    EXPECT_EQ(boss.sawLine1()->y(), top.y + 30);
    EXPECT_TRUE(boss.sawLine1()->rotateToRight);
    EXPECT_FALSE(boss.sawLine2()->rotateToRight);
    EXPECT_EQ(count<game::DaddySaw>(), 2) << "both lines spawn at their first update";
    EXPECT_EQ(boss.burstIndex(), 1) << "in view at once: the first set";
    EXPECT_EQ(count<game::Turret>(), 4);
}

TEST_F(SawBoss, InViewTheTurretsComeThenTheEntryLineThenTheBossShow) {
    makeBoss();
    run(2);
    const std::vector<std::pair<double, double>> turrets = {{20, 20}, {140, 20}, {20, 60}, {140, 60}};
    const auto made = live<game::Turret>();
    // Must be an ASSERT: the loop below indexes both lists by the same i. It also makes the order
    // of the turrets part of what is checked, left before right and upper pair before lower.
    ASSERT_EQ(made.size(), turrets.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->x(), turrets[i].first);
        EXPECT_EQ(made[i]->y(), top.y + turrets[i].second);
        EXPECT_TRUE(made[i]->safeFromSaw());
    }
    EXPECT_FALSE(b().daddy()->isTalking());
    // One frame more than the second, so that rounding in the summed frame times can't leave the
    // timer just short of it.
    runFor(1 + DT);
    EXPECT_TRUE(b().daddy()->isTalking()) << "an entry line after 1 s";
    EXPECT_TRUE(events("HudVfxBossName").empty());
    runFor(1);
    EXPECT_EQ(events("HudVfxBossName"), std::vector<std::string>{"ZAV BRINGS TODAY"});
    EXPECT_LT(state->slowDown(), 1);
}

TEST_F(SawBoss, TheLineDurationsSwingAQuarterApartRoundAMiddleThatFallsToSevenInAMinute) {
    auto& boss = makeBoss();
    // The velocity is the inverse of the duration. At time 0 the first line has 3 * sin(0) + 10 =
    // 10 s, and the second, a quarter swing ahead, 3 * sin(pi / 2) + 10 = 13 s.
    EXPECT_DOUBLE_EQ(1 / boss.sawLine1()->lineVelocity, 10);
    EXPECT_DOUBLE_EQ(1 / boss.sawLine2()->lineVelocity, 13);
    // Each frame the lines take the middle before that frame's fall (3 s a minute of game time, slowed
    // during the boss show).
    for (int frame = 1; boss.timeSinceStarted() < 60 - 1e-9; ++frame) {
        run(1);
        if (frame % 64) continue;
        const double t = boss.timeSinceStarted(), a = boss.currentAverageLineDuration();
        // The middle falls 3 s in 60 s, which is 0.05 * DT a frame. The tolerance of 0.06 * DT
        // therefore covers the one frame of lag described above and little else.
        ASSERT_NEAR(1 / boss.sawLine1()->lineVelocity, 3 * std::sin(0.5 * t) + a, 0.06 * DT);
        ASSERT_NEAR(1 / boss.sawLine2()->lineVelocity, 3 * std::sin(std::numbers::pi / 2 + 0.5 * t) + a,
                    0.06 * DT);
    }
    EXPECT_NEAR(boss.timeSinceStarted(), 60, DT);
    EXPECT_NEAR(boss.currentAverageLineDuration(), 7, 0.05 * DT) << "it may end a hair below 7";
    const double floor = boss.currentAverageLineDuration();
    runFor(10);
    // Compared exactly, because once the fall has stopped the value must not change at all, not
    // even by a rounding step.
    EXPECT_EQ(boss.currentAverageLineDuration(), floor) << "it stays there";
    // A minute on, the swing runs between 4 and 10 s: a saw takes 2 to 5 s for its 300 px.
    double lo = 1e9, hi = -1e9;
    // One full swing takes 2 * pi / 0.5, about 12.6 s, so 13 s of frames are sure to pass both its
    // lowest and highest point, 7 - 3 and 7 + 3.
    for (int i = 0; i < 64 * 13; ++i, run(1)) {
        lo = std::min(lo, 1 / boss.sawLine1()->lineVelocity);
        hi = std::max(hi, 1 / boss.sawLine1()->lineVelocity);
    }
    EXPECT_NEAR(lo, 4, 0.01);
    EXPECT_NEAR(hi, 10, 0.01);
}

TEST_F(SawBoss, TouchDownsOnThePlatformTheProtectionAndAWallPost) {
    struct Row {
        const char* name;
        double x, y;
        bool weapons;
        bool hurt;
    };
    const std::vector<Row> table = {
        {"the platform alone", 20, 40, true, false},
        {"the protection", 80, 30, false, true},
        {"the platform and a wall post", 45, 40, false, false},
    };
    // The arena without the boss's side enemies, and one line sweeping long saws through the left side.
    Thing::create<game::DaddySawSafeGround>(top.y);
    Thing::create<game::DaddySawWall>(top.y);
    run(2);
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        auto& finger = touchDown(top.x + row.x, top.y + row.y);
        // The finger is shared by all rows, so the hit taken in one row and the invincibility
        // after it would otherwise decide the result of the next.
        finger.setLife(3);
        finger.invincibilityTime = 0;
        // Checked before any frame runs, so the weapons must already be switched on or off by the
        // touch-down itself.
        EXPECT_EQ(finger.tapEnabled(), row.weapons);
        EXPECT_EQ(finger.holdEnabled(), row.weapons);
        run(1);
        // Long saws at the left line's place sweep through every point of the rows, four a second.
        auto line = Thing::create<game::SawLine>(game::SawLine::Settings{
            .path = {{0, 0}, {0, 300}}, .generationInterval = 0.25, .returnNextSawClassVectorFunction = [] {
                return std::vector<eng::ClassRef>{Thing::classOf<game::LongSaw>()};
            }});
        line->setPosition(top.x + 44, top.y);
        line->setLineDuration(2);
        runFor(2);
        // Saws keep coming for the whole 2 s, yet a hurt finger must lose exactly one life, from 3
        // to 2, and end up inactive.
        EXPECT_EQ(finger.life(), row.hurt ? 2 : 3);
        EXPECT_EQ(finger.isActive(), !row.hurt);
        finger.leaveScreen();
        // The line has to go along with its saws, or it would keep sending blades into the next
        // row. The two frames after that let the removals settle.
        line->kill();
        state->forEach<game::DaddySaw>([](game::DaddySaw& saw) { saw.kill(); });
        run(2);
    }
}

TEST_F(SawBoss, WhatComesOntoThePlatformWhereABladeAlreadyIsIsSpared) {
    // Both contacts begin in the same step: the blade must not cut before the platform has marked.
    Thing::create<game::DaddySawSafeGround>(top.y);
    std::vector<std::shared_ptr<game::LongSaw>> blades;
    // The blades stand at 5 and 25 and get two frames to settle, so they are in place before the
    // finger lands between them at 20 and the walker appears at 40.
    for (const double x : {5.0, 25.0}) {
        blades.push_back(Thing::create<game::LongSaw>());
        blades.back()->setPosition(top.x + x, top.y + 40);
    }
    run(2);
    auto walker = Thing::create<Walker>();
    walker->setPosition(top.x + 40, top.y + 40);
    auto& finger = touchDown(top.x + 20, top.y + 40);
    runFor(1);
    EXPECT_EQ(walker->deaths, 0);
    EXPECT_TRUE(walker->safeFromSaw());
    EXPECT_EQ(finger.life(), 3);
    EXPECT_TRUE(finger.isActive());
    EXPECT_TRUE(finger.safeFromSaw());
}

TEST_F(SawBoss, APieceSlidingAcrossThePlatformsSeamsKeepsItsMarkAndLosesItOffThePlatform) {
    Thing::create<game::DaddySawSafeGround>(top.y);
    auto walker = Thing::create<Walker>();
    walker->setPosition(30, top.y + 70);
    run(2);
    ASSERT_TRUE(walker->safeFromSaw());
    // From the left box across the seam at x 52 onto the middle band, and across the seam at 108.
    for (double x = 30; x <= 130; x += 1) {
        walker->setPosition(x, top.y + 40);
        run(1);
        ASSERT_TRUE(walker->safeFromSaw()) << "at x " << x;
    }
    walker->setPosition(130, top.y + 120);
    run(2);
    EXPECT_FALSE(walker->safeFromSaw());
}

TEST_F(SawBoss, APizzaRemovedOnThePlatformLeavesItAndTheRestOfTheFrameStillRuns) {
    // Leaving the platform lowers a pizza a step; the pizza being removed must not move its gone body.
    Thing::create<game::DaddySawSafeGround>(top.y);
    auto pizza = Thing::create<game::RobotoPizzaStopped>();
    pizza->setPosition(top.x + 30, top.y + 40);
    auto walker = Thing::create<Walker>();
    walker->setPosition(top.x + 130, top.y + 120);
    run(2);
    ASSERT_TRUE(pizza->safeFromSaw());
    // The pizza dies before the walker on purpose: a removal sweep that broke off at the pizza
    // would leave the walker behind, and the count below would show it.
    pizza->die(false);
    walker->die(false);
    EXPECT_NO_THROW(run(2));
    EXPECT_EQ(count<game::RobotoPizzaStopped>(), 0);
    EXPECT_EQ(count<Walker>(), 0) << "the sweep went on past the pizza";
}

TEST_F(SawBoss, EachHitSoundsAndReddensTheCockpitByTheLifeBeforeIt) {
    auto& boss = makeBoss();
    run(2);
    for (const double lifeBefore : {300.0, 290.0, 150.0, 30.0}) {
        SCOPED_TRACE(lifeBefore);
        // Each row sets its own life, so the point lost in the row before doesn't carry over.
        boss.setLife(lifeBefore);
        const int before = requests("sfx_tree_hit");
        EXPECT_FALSE(boss.hit(1));
        EXPECT_EQ(requests("sfx_tree_hit"), before + 1);
        // The colour follows the life before the hit: the row at 150 uses 150 / 300 = 0.5, not 149
        // / 300.
        EXPECT_EQ(boss.userColor(), game::ColorOperations::compose(0xFFFFFF, 0xFF3333, lifeBefore / 300));
        EXPECT_EQ(boss.life(), lifeBefore - 1);
    }
    // Pins compose itself, which the rows above use on both sides of the comparison: halfway
    // between FF (255) and 33 (51) is 153, or 99.
    EXPECT_EQ(game::ColorOperations::compose(0xFFFFFF, 0xFF3333, 0.5), 0xFF9999u);
}

TEST_F(SawBoss, SideEnemySetsComeAtTheLifeThresholdsOnePerFrame) {
    auto& boss = makeBoss();
    pastTheShow();
    ASSERT_EQ(boss.burstIndex(), 1);
    // 241 of 300 is above 0.8: nothing; 240 is exactly 0.8: the second set.
    boss.setLife(241);
    run(3);
    EXPECT_EQ(boss.burstIndex(), 1);
    boss.setLife(240);
    run(1);
    EXPECT_EQ(boss.burstIndex(), 2);
    // The thresholds go down by 0.2 of life a set: 240, 180, 120 and 60 of 300. This is the next
    // one due.
    EXPECT_NEAR(boss.sideEnemiesAppearenceLifeMultipler(), 0.6, 1e-9);
    EXPECT_EQ(count<game::Turret>(), 0) << "the first set died";
    EXPECT_EQ(count<game::RobotoCatapult>(), 1);
    EXPECT_EQ(count<game::LaseRoboto>(), 2);
    for (auto* robot : live<game::LaseRoboto>()) {
        EXPECT_TRUE(robot->safeFromSaw());
        EXPECT_EQ(robot->life(), 6);
        EXPECT_EQ(robot->settings().yToStopAndFire, top.y + 60);
        EXPECT_NEAR(robot->y(), top.y + 10, 3) << "50 px above where it stops";
        EXPECT_EQ(robot->settings().laserRotationSpeed, 5);
    }
    EXPECT_EQ(b().daddy()->view(), game::DaddyHimself::View::SaucerHurt);
    EXPECT_TRUE(b().daddy()->isTalking());
    runFor(0.75 + DT);
    EXPECT_EQ(b().daddy()->view(), game::DaddyHimself::View::Idle);
    EXPECT_EQ(state->scoreBuffer(), 0) << "the sets go without reward";

    // From 0.6 of life at once past two thresholds: set 3 in the next frame, set 4 in the one after.
    boss.setLife(100);
    run(1);
    EXPECT_EQ(boss.burstIndex(), 3);
    EXPECT_EQ(count<game::RobotoCatapult>(), 0);
    EXPECT_EQ(count<game::LaseRoboto>(), 4);
    run(1);
    EXPECT_EQ(boss.burstIndex(), 4);
    EXPECT_EQ(count<game::LaseRoboto>(), 0);
    const auto generators = boss.sideObjects();
    ASSERT_EQ(generators.size(), 2u);
    for (auto* g : generators) ASSERT_TRUE(dynamic_cast<game::saw::PizzaLineGenerator*>(g));
    // Long enough for a generator that makes one pizza a second to have made its first.
    runFor(1.5);
    EXPECT_GT(count<game::RobotoPizzaPointlessGun>(), 0);

    // Set 5: the generators end at once, its two catapults come 2 s later.
    boss.setLife(60);
    run(1);
    EXPECT_EQ(boss.burstIndex(), 5);
    EXPECT_TRUE(boss.sideObjects().empty());
    // Stops just short of the 2 s to show that nothing comes early; the two frames after it cross
    // the mark.
    runFor(2 - 2 * DT);
    EXPECT_EQ(count<game::RobotoCatapult>(), 0);
    run(2);
    const auto catapults = live<game::RobotoCatapult>();
    ASSERT_EQ(catapults.size(), 2u);
    EXPECT_EQ(catapults[0]->x(), 20);
    EXPECT_EQ(catapults[1]->x(), 140);
    EXPECT_EQ(boss.sideObjects().size(), 2u);
    EXPECT_NEAR(boss.sideEnemiesAppearenceLifeMultipler(), 0, 1e-9);
    run(5);
    EXPECT_EQ(boss.burstIndex(), 5) << "no sixth set";
}

TEST_F(SawBoss, AHitPastTwoThresholdsMakesOneSetInItsFrameAndTheNextInTheFollowingOne) {
    auto& boss = makeBoss();
    pastTheShow();
    boss.setLife(255);
    run(1);
    ASSERT_EQ(boss.burstIndex(), 1) << "0.85 of life";
    EXPECT_FALSE(boss.hit(90)) << "to 165, 0.55 of life";
    run(1);
    EXPECT_EQ(boss.burstIndex(), 2);
    const auto second = boss.sideObjects();
    ASSERT_EQ(second.size(), 3u) << "a catapult and two laser robots";
    // The raw pointers in the list may dangle once the next frame removes the second set, so refs
    // are taken while the objects still live. Afterwards an empty ref and a killed object both
    // count as gone.
    std::vector<eng::Ref<Thing>> made;
    for (auto* o : second) made.push_back(dynamic_cast<Thing*>(o)->ref());
    run(1);
    EXPECT_EQ(boss.burstIndex(), 3);
    EXPECT_EQ(count<game::RobotoCatapult>(), 0);
    EXPECT_EQ(count<game::LaseRoboto>(), 4) << "the third set alone";
    for (const auto& ref : made) EXPECT_TRUE(!ref.get() || ref.get()->killed()) << "the second set died";
    EXPECT_EQ(state->scoreBuffer(), 0) << "without reward";
    run(3);
    EXPECT_EQ(boss.burstIndex(), 3) << "one threshold at a time, and no more";
}

TEST_F(SawBoss, ALifeGoneInAThresholdFrameMakesNoSetAndTheLastCatapultsDoNotComeAfterTheDeath) {
    auto& boss = makeBoss();
    run(2);
    // A life of 0 is under every threshold at once, so only the check for death keeps the second
    // set from being made.
    boss.setLife(0);
    run(1);
    EXPECT_EQ(boss.burstIndex(), 1);
    EXPECT_TRUE(boss.isDead());

    auto& second = makeBoss();
    pastTheShow();
    // Each life sits exactly on a threshold and gets one frame, so the sets come one by one up to
    // the fifth.
    for (const double life : {240.0, 180.0, 120.0, 60.0}) {
        second.setLife(life);
        run(1);
    }
    ASSERT_EQ(second.burstIndex(), 5);
    // A few frames only, so the boss dies while the fifth set's 2 s delay is still running. The 3
    // s after the death go past the moment the catapults would have come.
    run(8);
    second.setLife(0);
    runFor(3);
    EXPECT_EQ(count<game::RobotoCatapult>(), 0) << "the field stays clear";
}

void SawBoss::dieAndWreck(bool showEnds) {
    auto& boss = makeBoss();
    int destroyed = 0;
    boss.signalDestroyed().add([&destroyed] { ++destroyed; });
    // The clock must be running before the death, or the later check that it has stopped would
    // prove nothing.
    state->startGameClock();
    pastTheShow();
    boss.setLife(120);  // the third set: laser robots
    // Exactly two frames: the first makes set 2, the second set 3. At 120 of 300 the 0.4 threshold
    // is met as well, so a third frame would bring set 4 and take the laser robots away.
    run(2);
    // Robots and saws must be there now, so that the zero counts after the death mean they were
    // cleared.
    ASSERT_GT(count<game::LaseRoboto>(), 0);
    ASSERT_GT(count<game::DaddySaw>(), 0);
    const auto score = state->scoreBuffer();
    boss.setLife(0);
    run(1);
    ASSERT_TRUE(boss.isDead());
    EXPECT_EQ(boss.phase(), Phase::Dead);
    EXPECT_FALSE(state->playClockRunning());
    EXPECT_EQ(count<game::DaddySaw>(), 0);
    EXPECT_EQ(count<game::LaseRoboto>(), 0);
    EXPECT_EQ(count<game::DaddySawProtection>(), 0);
    EXPECT_EQ(count<game::DaddySawSafeGround>(), 1) << "the platform stays";
    EXPECT_EQ(count<game::DaddySawWall>(), 1);
    EXPECT_FALSE(boss.sawLine1());
    EXPECT_FALSE(boss.sawLine2());
    EXPECT_FALSE(boss.isActive()) << "nothing touches it any more";
    EXPECT_EQ(boss.userColor(), 0xFFFFFFu);
    EXPECT_EQ(state->scoreBuffer(), score) << "no points";
    EXPECT_FALSE(boss.hit(10));
    EXPECT_EQ(boss.life(), 0);
    ASSERT_TRUE(boss.daddy());
    EXPECT_EQ(boss.daddy()->view(), game::DaddyHimself::View::SaucerHurt);
    // Killing the show early takes away the end that the wreck normally waits for, which leaves
    // only the 12 s limit to bring it.
    if (!showEnds) state->forEach<game::VFXBossDeath>([](game::VFXBossDeath& show) { show.kill(); });
    // The limit of 13 s of frames lies just past the later of the two cases, so a wreck that never
    // comes fails the test instead of hanging it.
    const int wreck = runUntil([&] { return boss.phase() == Phase::Wreck; }, 64 * 13);
    ASSERT_GT(wreck, 0);
    EXPECT_NEAR(wreck * DT, showEnds ? 9 : 12, 0.1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(boss.daddy());
    EXPECT_EQ(boss.currentView(), boss.viewIDDead());
    EXPECT_FALSE(boss.killed()) << "the wreck stays";
    runFor(4);
    EXPECT_EQ(destroyed, 1) << "the wreck step runs once";
}

TEST_F(SawBoss, TheDeathClearsTheFieldAndTheWreckComesAtTheEndOfTheDeathShow) {
    dieAndWreck(true);
}

TEST_F(SawBoss, WithoutTheShowsEndTheWreckComesTwelveSecondsAfterTheDeath) {
    dieAndWreck(false);
}

TEST_F(SawBoss, ThePizzasOfTheFourthSetWalkDownOffThePlatformIntoTheSaws) {
    auto& boss = makeBoss();
    pastTheShow();
    int pizzas = 0, pizzasCut = 0;
    // Connected before the fourth set exists, so its first pizzas are counted too. The signal
    // reports other kinds of objects as well, which the cast filters out.
    state->objectAdded.add([&](eng::GameObject& o) {
        auto* pizza = dynamic_cast<game::RobotoPizzaPointlessGun*>(&o);
        if (!pizza) return;
        ++pizzas;
        pizza->signalDead().add([&pizzasCut] { ++pizzasCut; });
    });
    boss.setLife(120);
    // One frame at 120 makes set 2, then two frames at 100 make sets 3 and 4, since each frame
    // brings one set at most.
    run(1);
    boss.setLife(100);
    run(2);
    ASSERT_EQ(boss.burstIndex(), 4);
    runFor(12);
    // Two sides at one a second for 12 s give about 24; asking for 20 leaves room for the delay
    // before the first.
    EXPECT_GE(pizzas, 20) << "one a second on each side";
    EXPECT_GT(pizzasCut, 0) << "the long saws reach them";
    EXPECT_EQ(state->scoreBuffer(), 0);
}

}  // namespace
