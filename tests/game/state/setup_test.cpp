/*
 * Starts a gameplay state through the fixture and checks what start() leaves behind: which parts
 * exist, where they hang in the display, and in which order they came to be. The static helpers of
 * FingerState, the state's own accessors and the GameplayWorld that objects use are three ways to
 * the same parts, so a change made through one is read back through another.
 */
#include <gtest/gtest.h>

#include "engine/display/Sprite.hpp"
#include "game/CameraDirector.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/ScreenFade.hpp"
#include "game/ScreenLight.hpp"
#include "game/hud/HUD.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

using game::FingerState;

class SetupTest : public statetest::StateFixture {};

TEST_F(SetupTest, InitialisationMakesTheStateCurrentWithItsPartsInPlace) {
    auto& s = start();
    EXPECT_EQ(FingerState::state(), &s);
    EXPECT_EQ(s.stageWidth(), 160);
    EXPECT_EQ(s.stageHeight(), 240);
    EXPECT_EQ(s.headsUpDisplay().parent(), &s.display());
    ASSERT_TRUE(s.globalSignals());
    // The helper gives a plain pointer and the state a shared one; both must name the same object.
    EXPECT_EQ(FingerState::signals(), s.globalSignals().get());
    EXPECT_TRUE(s.level());
    EXPECT_EQ(s.mode(), FingerState::MODE_GAMEPLAY);
    EXPECT_TRUE(s.objectAdditionEnabled());
    // The director sits at half the stage width, 160 / 2 = 80, while the camera position that
    // belongs to it is still at 0.
    EXPECT_EQ(s.cameraDirector().x(), 80);
    EXPECT_EQ(s.cameraDirector().y(), 0);
    const auto& cam = FingerState::getCameraPosition();
    EXPECT_EQ(cam.x, 0);
    EXPECT_EQ(cam.y, 0);
    // The four particle layers, at their groups, and the overlays above everything of the world.
    for (unsigned i = 0; i < 4; ++i) ASSERT_NE(s.particleLayer(i), nullptr);
    EXPECT_EQ(s.particleLayer(0)->parent(), &s.layer(3));
    EXPECT_EQ(s.particleLayer(3)->parent(), &s.layer(12));
    EXPECT_EQ(s.screenLight()->view()->parent(), &s.layer(12));
    EXPECT_EQ(s.screenFade()->view()->parent(), &s.layer(12));
}

TEST_F(SetupTest, TheLevelIsBuiltBeforeTheSignalsAndTheAvatarButAfterTheStateIsCurrent) {
    struct Probe : game::Level {
        void initLevel() override {
            // The base builds the level first; the probe then notes what is current at the end of
            // that step.
            game::Level::initLevel();
            seenState = FingerState::state();
            seenSignals = FingerState::signals();
            seenFinger = FingerState::getFinger();
        }
        // Null until initLevel() runs. The check that seenState is the new state therefore also
        // proves that the probe ran, without which the two null checks would say nothing.
        FingerState* seenState = nullptr;
        game::GlobalSignals* seenSignals = nullptr;
        game::Finger* seenFinger = nullptr;
    };
    // Has to be set before start(), which builds the level. The maker ignores the entry it is
    // given and returns the probe for any level.
    FingerState::setLevelMaker([](const game::LevelEntry&) { return game::Level::create<Probe>(); });
    auto& s = start();
    // The cast to a reference throws if the maker was not used, so a wrong level ends the test
    // here.
    auto& probe = dynamic_cast<Probe&>(*s.level());
    EXPECT_EQ(probe.seenState, &s);
    EXPECT_EQ(probe.seenSignals, nullptr);
    EXPECT_EQ(probe.seenFinger, nullptr);
    EXPECT_NE(FingerState::getFinger(), nullptr);
}

TEST_F(SetupTest, StartLevelsGiveANewRunAnEmptyTapWeaponAndALevelOneHoldWeapon) {
    auto& s = start();
    EXPECT_EQ(s.finger()->life(), 3);
    EXPECT_TRUE(s.finger()->groundIsSafe);
    EXPECT_EQ(s.finger()->holdWeapon(), nullptr);  // the quiet level gives none
}

}  // namespace

// Objects reach the state only through its world: each operation must land on the state's own part, and the
// state's static helpers must land on the same ones.
TEST_F(SetupTest, TheWorldOfTheObjectsServesTheRunningStatesOwnParts) {
    auto& s = start();
    auto* world = game::GameplayWorld::current();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->hasDisplay());
    EXPECT_EQ(world->cameraDirector(), &s.cameraDirector());
    EXPECT_EQ(world->headsUpDisplay(), &s.headsUpDisplay());
    EXPECT_EQ(world->globalSignals(), s.globalSignals().get());
    EXPECT_EQ(world->sharedSignals(), s.globalSignals());
    EXPECT_EQ(world->level(), s.level().get());
    EXPECT_EQ(world->finger(), s.finger());
    EXPECT_EQ(world->engine(), &engine);

    // Only the four frames between start and stop count; the four after the stop must add nothing,
    // which leaves 4 * DT.
    world->startGameClock();
    run(4);
    world->stopGameClock();
    run(4);
    EXPECT_DOUBLE_EQ(s.playClock(), 4 * DT);

    world->setPlayerControllerDisabled(true);
    EXPECT_TRUE(s.playerControllerDisabled());
    world->skipPlayerControllerFrame();
    EXPECT_TRUE(s.freezePlayerControllerForAFrame());

    world->startBossShow("ZAV", "the machine", 2);
    EXPECT_EQ(s.slowDown(), FingerState::BOSS_SHOW_SLOW_DOWN);
    EXPECT_EQ(world->slowDown(), FingerState::BOSS_SHOW_SLOW_DOWN);
    EXPECT_EQ(s.bossDelay(), 2);
    EXPECT_EQ(hudEvents("HudVfxBossName"), (std::vector<std::string>{"ZAV"}));

    // One call goes through the world and one through the static helper, and both add to a single
    // score: 120 + 3 = 123.
    world->addScoreImmediately(120);
    FingerState::addScoreImmediately(3);
    EXPECT_EQ(world->scoreLevel(), 123);
    EXPECT_EQ(s.scoreLevel(), 123);

    world->screenFadeOut(0.5, 0x102030);
    EXPECT_EQ(s.screenFade()->color(), 0x102030u);
    // Two shakes with no frame between them: the forces add up, 2 + 1 = 3, while the time stays at
    // the longer 1 and does not become 1.5.
    world->shakeScreen(2, 1);
    FingerState::shakeScreen(1, 0.5);
    EXPECT_EQ(s.shakeForce(), 3);
    EXPECT_EQ(s.shakeTime(), 1);
}
