/*
 * Checks the challenge panel, which shows score, par and time while a challenge runs, and the two
 * effects that end one: the win with its prize buttons and the loss. The tests feed the panel
 * numbers directly, step frames to fixed moments and read texts, scales, colours and positions.
 * They also follow what the effects borrow from the game, namely the clock's corner, the player's
 * control and the game's pace, and check that each is given back. Prizes are chosen by dispatching
 * a button's signal, without a touch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/ui/Button.hpp"
#include "game/Finger.hpp"
#include "game/hud/WidgetGameWatch.hpp"
#include "game/hud/vfx/HudVFXChallenge.hpp"
#include "game/hud/vfx/HudVfxChallengeLose.hpp"
#include "game/hud/vfx/HudVfxChallengeWin.hpp"
#include "game/utils/FingerTextField.hpp"
#include "game/weapons/HoldWeapon.hpp"
#include "tests/game/hud/HudFixture.hpp"

namespace {

using game::FingerState;
using game::HudVFXChallenge;
using game::HudVfxChallengeWin;

class ChallengePanels : public hudtest::HudFixture {
  protected:
    std::shared_ptr<HudVFXChallenge> panel(bool timed = true) {
        return game::HUDVFX::make<HudVFXChallenge>("Make 5 kills", timed);
    }
    bool watchShown() { return hud().gameWatch().visible(); }
    // The tests keep the effect alive through their own pointer, so absence from this list means
    // that the HUD removed it, not that it was destroyed.
    bool live(const game::HUDVFX* effect) {
        for (const auto& e : hud().effects())
            if (e.get() == effect) return true;
        return false;
    }
};

TEST_F(ChallengePanels, ScoreAndParAsWholeNumbersOrOneDecimal) {
    auto p = panel();
    struct Case {
        double score, par;
        const char* text;
    };
    // The third score is what adding up tenths can leave behind and must still read 1.2. A score
    // above the par is shown as it is: 7 of 5 gives "7 / 5".
    for (const Case& c :
         {Case{3, 5, "3 / 5"}, Case{2.5, 5, "2.5 / 5"}, Case{1.2000000000000002, 1.2, "1.2 / 1.2"},
          Case{0, 0, "0 / 0"}, Case{7, 5, "7 / 5"}}) {
        p->updatePoints(c.score, c.par, c.score >= c.par);
        EXPECT_EQ(p->pointsText(), c.text);
    }
}

TEST_F(ChallengePanels, TheTimeBlinksItsSeparatorAndOnlyTimedPanelsHaveOne) {
    auto timed = panel(true);
    struct Case {
        double seconds;
        const char* text;
    };
    // The seconds are cut, not rounded, so 75.7 is still 01:15. The colon shows only when the
    // fraction is above one half: 75.7 has it, while 75.5 and 75.2 have the dot. Time below zero
    // reads as zero.
    for (const Case& c : {Case{75.7, "01:15"}, Case{75.2, "01.15"}, Case{75.5, "01.15"}, Case{0, "00.00"},
                          Case{600.75, "10:00"}, Case{-1, "00.00"}}) {
        timed->updateTime(c.seconds);
        EXPECT_EQ(timed->timeText(), c.text) << c.seconds;
    }
    // A panel without a time has no field at all, so updateTime must cope with a null one.
    auto untimed = panel(false);
    EXPECT_EQ(untimed->timeField(), nullptr);
    untimed->updateTime(75.7);
    EXPECT_EQ(untimed->timeText(), "");
}

TEST_F(ChallengePanels, ItOpensWithAShoutAndSaysDoItAt25Seconds) {
    // Brings the clock on screen first; otherwise the checks that the panel hides it and gives it
    // back would have nothing to show.
    hud().appearEverything();
    auto p = panel();
    EXPECT_EQ(countPlays("sfx_vox_challenge"), 1);
    ASSERT_FALSE(shown.flashes.empty());
    EXPECT_EQ(shown.flashes.back().color, 0xFFFFFFu);
    EXPECT_EQ(shown.flashes.back().seconds, 0.6);
    EXPECT_EQ(p->titleField().scaleX(), 8);
    // The title shrinks from 8 to 1.5 in half a second, holds until 2.5 s, then changes its words
    // and settles at scale 1. The runs below stop at about 2.4, 2.55 and 3.15 s, on either side of
    // that change.
    runFor(0.5 + DT);
    EXPECT_EQ(p->titleField().scaleX(), 1.5);
    EXPECT_NEAR(p->veil().alpha(), 0.5, 1e-9);
    runFor(1.9);
    EXPECT_EQ(p->title(), "CHALLENGE");
    EXPECT_TRUE(watchShown());
    runFor(0.15);
    EXPECT_EQ(p->title(), "DO IT!");
    EXPECT_FALSE(watchShown()) << "the title takes the clock's corner";
    EXPECT_EQ(events("HudVFXChallenge"), (std::vector<std::string>{"CHALLENGE", "DO IT!"}));
    runFor(0.6);
    EXPECT_NEAR(p->titleField().x(), 123, 0.41) << "resting, trembling, left of the pause button";
    EXPECT_NEAR(p->titleField().y(), 8, 0.41);
    EXPECT_EQ(p->titleField().scaleX(), 1);
    // The clock has to return within die() itself, before the next frame takes the panel out of
    // the list.
    p->die();
    EXPECT_TRUE(watchShown()) << "back as soon as the kill flag is set";
    run(1);
    EXPECT_FALSE(live(p.get()));
}

TEST_F(ChallengePanels, APanelEndedBeforeDoItLeavesTheClockShown) {
    hud().appearEverything();
    auto p = panel();
    runFor(1);
    // Ended at 1 s, the panel must not reach its change at 2.5 s: that would hide the clock with
    // no panel left to bring it back. The 2 s run passes that moment.
    p->die();
    runFor(2);
    EXPECT_TRUE(watchShown());
    EXPECT_EQ(p->title(), "CHALLENGE");
}

TEST_F(ChallengePanels, TheWinningChangeTurnsThePopGreenAndLarger) {
    auto p = panel();
    struct Case {
        double score;
        bool winning;
        double scale;  // of the pop 0.25 s in: 1 + easeOut(0.5) x (1 or 0.5)
        std::uint32_t endColor;
    };
    // One panel takes the three changes in turn, so their order matters: the last one passes false
    // for winning and still expects green, because the panel remembers the win. Its pop is back to
    // the smaller size, though, as only the winning change itself gets the large one.
    for (const Case& c : {Case{3, false, 1 + 0.875 * 0.5, HudVFXChallenge::COLOR},
                          Case{5, true, 1 + 0.875, HudVFXChallenge::WINNING_COLOR},
                          Case{6, false, 1 + 0.875 * 0.5, HudVFXChallenge::WINNING_COLOR}}) {
        SCOPED_TRACE(c.score);
        p->updatePoints(c.score, 5, c.winning);
        EXPECT_EQ(p->scoreField().alpha(), 1);
        EXPECT_EQ(p->scoreField().color(), c.winning || c.endColor == HudVFXChallenge::WINNING_COLOR
                                               ? HudVFXChallenge::WINNING_COLOR
                                               : 0xFFFFFFu)
            << "the flash";
        runFor(0.25);
        // The pop is halfway here, where the easing gives 1 - 0.5 x 0.5 x 0.5 = 0.875, hence
        // 1.4375 for a plain change and 1.875 for the winning one.
        EXPECT_NEAR(p->popField().scaleX(), c.scale, 0.03);
        EXPECT_EQ(p->popField().text(), game::HUDVFX::getNiceStringFromNumber(c.score));
        runFor(0.5);
        EXPECT_EQ(p->scoreField().color(), HudVFXChallenge::COLOR) << "the flash is over";
        EXPECT_EQ(p->popField().tweenColorEnd, c.endColor) << "green from the winning change on";
    }
}

TEST_F(ChallengePanels, TheTimeLineFadesInOnTheGameClock) {
    auto p = panel();
    // At a tenth of the pace the title and score still keep real time, so the score is opaque
    // after 3.5 s. The time line has had only about 0.1 s of game time since "DO IT!", which
    // leaves it barely visible.
    state->setSlowDown(0.1);
    runFor(3.5);  // 1 s after "DO IT!"
    EXPECT_NEAR(p->scoreField().alpha(), 1, 1e-9);
    ASSERT_TRUE(p->timeField());
    EXPECT_LT(p->timeField()->alpha(), 0.2);
    EXPECT_GT(p->timeField()->alpha(), 0);
}

// ---- won and lost -----------------------------------------------------------------------------------------

struct PrizeCase {
    const char* name;
    bool survival;
    int weaponLevel;  // 0: no hold weapon
    std::vector<std::string> labels;
    std::vector<double> arrive;  // seconds from the win until each button rests
};

class PrizeLists : public ChallengePanels, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(PrizeLists, TheOfferedPrizesSlideInByTableIndex) {
    const auto& c = GetParam();
    // The level is set on the hold weapon below, so the state must start with one whenever the
    // case names a level.
    start(game::LevelEntry::NO_PAR_TIME, c.weaponLevel > 0);
    // Survival and weapon level decide which prizes are offered, so both are set before the win is
    // made.
    state->level()->setInfinityRun(c.survival);
    if (c.weaponLevel > 0) state->finger()->holdWeapon()->setWeaponLevel(c.weaponLevel);
    auto win = game::HUDVFX::make<HudVfxChallengeWin>(7, 5, 100);
    EXPECT_EQ(win->text2(), "7 out of 5");
    EXPECT_TRUE(state->playerControllerDisabled());
    runFor(0.5 + DT);
    EXPECT_EQ(state->slowDown(), 0.2);
    ASSERT_EQ(win->buttons().size(), c.labels.size());
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
        SCOPED_TRACE(c.labels[i]);
        const auto& button = *win->buttons()[i].second;
        EXPECT_EQ(button.label(), c.labels[i]);
        EXPECT_EQ(button.x(), 20);
        EXPECT_GT(button.y(), 230) << "from below the screen";
    }
    // Each rests at 113 + 30 per offered button, i x 0.25 s after the list (i the table index).
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
        SCOPED_TRACE(c.labels[i]);
        const auto& button = *win->buttons()[i].second;
        // Height goes by place among the offered buttons, time by place in the whole table. A lone
        // "+ LIFE" rests at 113 like any first button but arrives at 1.25 s, as if "+ POWER" had
        // come before it.
        const double rest = 113 + 30.0 * i;
        // Runs to two frames before the arrival. Taking the frames already run from the target
        // keeps rounding from adding up from button to button; the three frames after it then step
        // just past the arrival.
        runFor(c.arrive[i] - frames * DT - 2 * DT);
        EXPECT_GT(button.y(), rest + 1e-6) << "not yet";
        runFor(3 * DT);
        EXPECT_NEAR(button.y(), rest, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrizeLists,
    ::testing::Values(PrizeCase{"ChapterUnarmed", false, 0, {"+ LIFE"}, {1.25}},
                      PrizeCase{"ChapterLevel1", false, 1, {"+ POWER", "+ LIFE"}, {1.0, 1.25}},
                      PrizeCase{"ChapterTopLevel", false, 3, {"+ LIFE"}, {1.25}},
                      PrizeCase{"SurvivalLevel2", true, 2, {"+ POWER", "- POWER, + LIFE"}, {1.0, 1.5}},
                      PrizeCase{"SurvivalTopLevel", true, 3, {"- POWER, + LIFE"}, {1.5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengePanels, APrizeIsChosenOnceAndTheBonusPaidOnce) {
    start(game::LevelEntry::NO_PAR_TIME, true);
    // Two lives leave room to see the prize add exactly one.
    state->finger()->setLife(2);
    auto win = game::HUDVFX::make<HudVfxChallengeWin>(7, 5, 150.9);
    runFor(0.5 + DT);
    ASSERT_EQ(win->buttons().size(), 2u);
    auto& power = *win->buttons()[0].second;
    auto& life = *win->buttons()[1].second;
    life.triggered().dispatch();
    EXPECT_EQ(state->finger()->life(), 3);
    EXPECT_EQ(countPlays("sfx_receive_item"), 1);
    EXPECT_FALSE(power.visible());
    EXPECT_TRUE(life.visible()) << "the chosen one stays";
    EXPECT_FALSE(life.touchable()) << "and takes no more touches";
    EXPECT_FALSE(win->congratulations().visible());
    EXPECT_FALSE(state->playerControllerDisabled());
    // Repeats the chosen prize and tries the other one: neither may pay again, though both signals
    // can still be dispatched.
    life.triggered().dispatch();
    power.triggered().dispatch();
    EXPECT_EQ(state->finger()->life(), 3);
    EXPECT_EQ(state->finger()->holdWeapon()->weaponLevel(), 1) << "no second prize";
    const double x = life.x(), y = life.y();
    // The two runs stop at 0.7 and 0.8 s, either side of the 0.75 s after which the pace returns
    // and the effect goes.
    runFor(0.7);
    EXPECT_EQ(state->slowDown(), 0.2) << "slow through the 0.75 s after the choice";
    EXPECT_NE(std::pair(life.x(), life.y()), std::pair(x, y)) << "it drifts";
    runFor(0.1);
    EXPECT_EQ(state->slowDown(), 1);
    EXPECT_FALSE(live(win.get()));
    std::vector<std::string> bonus;
    for (const auto& m : shown.messages) bonus.push_back(m.text);
    EXPECT_EQ(bonus, (std::vector<std::string>{"CHALLENGE BONUS", "+150"})) << "cut to a whole number";
}

TEST_F(ChallengePanels, AWinWithoutResultOrBonusStillGivesTheWorldBack) {
    // A result of 0 makes no "out of" line, and a bonus of 0.9 is cut to 0, so no bonus message
    // may appear.
    auto win = game::HUDVFX::make<HudVfxChallengeWin>(0, 5, 0.9);
    EXPECT_EQ(win->text2(), "");
    EXPECT_EQ(win->result(), nullptr);
    runFor(0.5 + DT);
    // Without a weapon, the only button is "+ LIFE".
    win->buttons().at(0).second->triggered().dispatch();
    runFor(0.8);
    EXPECT_EQ(state->slowDown(), 1);
    EXPECT_TRUE(shown.messages.empty()) << "less than 1 point pays nothing";
}

TEST_F(ChallengePanels, NoBonusTiltsBouncesAndGoesAfterAboutThreeSeconds) {
    auto lose = game::HUDVFX::make<game::HudVfxChallengeLose>();
    EXPECT_EQ(countPlays("sfx_vox_challenge_no_bonus"), 1);
    EXPECT_EQ(events("HudVfxChallengeLose"), std::vector<std::string>{"NO BONUS"});
    runFor(2.5 + DT);
    // The tilt is nine degrees, reached with the scale of 1.5 by 2.5 s; the 0.6 s run then takes
    // the effect past its end.
    EXPECT_NEAR(lose->text().rotation(), -std::numbers::pi / 20, 1e-9);
    EXPECT_NEAR(lose->text().scaleX(), 1.5, 1e-9);
    EXPECT_TRUE(live(lose.get()));
    runFor(0.6);
    EXPECT_FALSE(live(lose.get()));
}

}  // namespace
