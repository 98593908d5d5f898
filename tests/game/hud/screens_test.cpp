/*
 * Draws the HUD in several states and checks that chosen points of the picture differ from a
 * picture taken before any widget showed. Each test brings the HUD into a state, lets enough
 * frames pass for it to be drawn, and hands a scene name with labelled points to a shared check.
 * Timing matters: a shot taken too early or too late misses the short-lived effects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Bitmap.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "game/StageSize.hpp"
#include "game/hud/GodEye.hpp"
#include "game/hud/WarningMaster.hpp"
#include "game/hud/vfx/HUDVFX.hpp"
#include "game/hud/vfx/HudVfxWinScore.hpp"
#include "tests/game/hud/HudFixture.hpp"
#include "tests/support/StageShots.hpp"

namespace {

// Pictures of the HUD in its states, written to build/screens for a person to look at; each checks that
// something is drawn where a widget should show.
class HudScreens : public hudtest::HudFixture {
  protected:
    using Spot = testsupport::Spot;
    // The base set-up has to come first, since it prepares the world that start() and the shot
    // use. The empty picture is then the baseline for each scene of the test, also after a later
    // start().
    void SetUp() override {
        HudFixture::SetUp();
        start(90, true);
        empty = shoot();  // before the first frame: nothing of the HUD shows yet
    }
    eng::Bitmap shoot() { return shots.shoot(*stage); }
    void check(const std::string& scene, const std::vector<Spot>& spots) {
        testsupport::StageShots::check(shoot(), empty, "hud_" + scene, spots, 2);
    }
    testsupport::StageShots shots;
    eng::Bitmap empty;
};

TEST_F(HudScreens, TheWidgetsOfAChapter) {
    hud().appearEverything();
    state->startGameClock();
    state->startBossShow("BOSS", "the test", 1);
    hud().displayBossMeter(0.7);
    game::FingerState::addScore(150, 80, 120);
    game::FingerState::addScore(40, 80, 120);
    hud().setDisplayScore(1234);
    // One second is less than the 1.25 s before a combo is paid out, so the combo text is still
    // there for the shot.
    runFor(1);
    check("widgets", {{"the hold meter", 8, 10},
                      {"the tap meter", 8, 24},
                      {"the first heart", 8, 40},
                      {"the score", 80, 5},
                      {"the combo", 80, 17},
                      {"the clock", 128, 5},
                      {"the boss bar", 156, 60}});
}

TEST_F(HudScreens, TheWispItsThunderAPopUpAndAWarning) {
    hud().appearEverything();
    auto intruder = marker(-20, 150);
    intruder->addToHudWarning();
    game::HUDVFX::make<game::HudVfxWinScore>("1234567");
    // The wisp sets out from (100, 120); three frames at 400 px/s carry it 18.75 px, close to the
    // point checked below.
    hud().powerUpAcquired(game::HUD::METER_HOLD, 100, 120, 0xFFFF12);
    run(3);
    // Three frames of 400 px/s toward the hold meter's corner.
    check("wisp", {{"the wisp", 90, 108}, {"the warning sign", 10, 150}, {"the pop-up", 80, 40}});
    // 27 frames in all are 168.75 px, more than the 156 px from the start to the screen's corner,
    // so the wisp has arrived and its thunder shows.
    run(24);
    check("thunder", {{"the thunder on the hold meter", 6, 8}});
}

TEST_F(HudScreens, TheResultsAndTheGameOverScreens) {
    auto entry = std::make_shared<game::LevelEntry>("Hud", "HudBare", "img", 1, nullptr, 100, 300, 90);
    // Goes straight to the score, with no combo to wait for.
    game::FingerState::addScoreImmediately(400);
    hud().resultsScreen(
        entry, 400, 2, 75, [] {}, [] {}, [] {}, 0);
    hud().getResultsReady();
    hud().getResultsScoreReady();
    runFor(5);
    check("results", {{"the title", 80, 38},
                      {"the score row", 30, 63},
                      {"the heart", 118, 103},
                      {"the par row", 140, 143},
                      {"the silver star", 80, 177},
                      {"Retry", 46, 226},
                      {"Continue", 112, 226},
                      {"Leave to Menu", 80, 13}});
    // A fresh chapter, so that the results screen does not lie under the next one.
    start();
    // In a real run the lids close before this screen; here they are shut at once to skip the
    // wait.
    hud().godEye().instantClose();
    hud().gameOverScreen([] {}, [] {});
    runFor(3);
    check("gameover", {{"the title", 80, 45}, {"Tip:", 80, 140}, {"Give up", 112, 226}});
}

}  // namespace
