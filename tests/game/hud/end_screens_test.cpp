/*
 * Checks the results screen and the game-over screen, both opened through the HUD with callbacks
 * that count their calls. The results tests let the title rise, the rows count up and the verdict
 * follow, or cut this short with the two skip calls, and then compare texts, stars, colours and
 * sounds. The game-over tests check which buttons are offered, when they and the tip appear, and
 * how evenly the tips are drawn. Time passes only through play(), which notes the frame of each
 * sound so that the order and spacing of sounds can be tested.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/ui/Button.hpp"
#include "game/hud/GameOverScreen.hpp"
#include "game/hud/HudText.hpp"
#include "game/hud/LifeBarResultsScreen.hpp"
#include "game/hud/ResultsScreen.hpp"
#include "game/hud/Score.hpp"
#include "game/hud/vfx/HudVfxMenuButtons.hpp"
#include "game/utils/FingerTextField.hpp"
#include "tests/game/hud/HudFixture.hpp"

namespace {

using game::FingerState;
using game::LevelEntry;
using game::ResultsScreen;

// Pads with zeros to seven places, as the score rows do: 5000 gives "0005000". A longer number
// keeps all its digits, and the longest 32-bit value takes 11 characters, so the buffer is large
// enough.
std::string sevenDigits(std::int32_t n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%07d", n);
    return buf;
}

/// The end screens made through the HUD as the gameplay state makes them, with callbacks that count.
class EndScreens : public hudtest::HudFixture {
  protected:
    struct Heard {
        long frame;
        std::string name;
    };
    /// Frames of dt, noting each sound the game asks for.
    void play(double seconds, double dt = DT) {
        // Rounds to the nearest whole number of frames, so play(DT) is exactly one.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) {
            run(1, dt);
            // The calls are read and cleared after every frame, so a sound is noted once and with
            // its own frame. One asked for before play() is noted with the first frame.
            for (const auto& c : audio.calls())
                if (c.kind == eng::AudioCall::Kind::Play) heard.push_back({frames, c.name});
            audio.clear();
        }
    }
    std::vector<long> framesOf(const std::string& name) const {
        std::vector<long> out;
        for (const auto& h : heard)
            if (h.name == name) out.push_back(h.frame);
        return out;
    }
    // Opens the results screen for a made-up entry. With the default star limits of 100 and 300,
    // the cases below expect 150 points to give one star, 250 two and 500 three. A negative par
    // means none. The screen belongs to the HUD of the current state, so the reference should not
    // be used after another start().
    const ResultsScreen& results(std::int32_t points, std::int32_t best, double par, std::int32_t time,
                                 int life = 3, std::shared_ptr<LevelEntry> next = nullptr,
                                 double minStars = 100, double maxStars = 300) {
        auto entry = std::make_shared<LevelEntry>("Hud", "HudBare", "img", 1, std::move(next), minStars,
                                                  maxStars, par);
        // The game's own score is given the same points as the screen, as it would have at the end
        // of a level.
        FingerState::addScoreImmediately(points);
        hud().resultsScreen(
            entry, points, life, time, [this] { ++retries; }, [this] { ++continues; }, [this] { ++leaves; },
            best);
        return *hud().results();
    }
    /// The buttons of the end screen's effects, in order.
    std::vector<game::HudVfxMenuButtons::Entry> buttons() const {
        std::vector<game::HudVfxMenuButtons::Entry> out;
        std::vector<const game::HudVfxMenuButtons*> effects;
        // The results screen can hold several button effects and game over has one, which is null
        // until its title is fully shown. An empty list therefore means that no buttons are there
        // yet.
        if (const auto* r = state->headsUpDisplay().results()) effects = r->buttonEffects();
        if (const auto* g = state->headsUpDisplay().gameOver(); g && g->buttonEffect())
            effects.push_back(g->buttonEffect());
        for (const auto* e : effects) out.insert(out.end(), e->buttons().begin(), e->buttons().end());
        return out;
    }

    // Collected over the whole test, across calls of play(); a test with several passes has to
    // clear it itself.
    std::vector<Heard> heard;
    int retries = 0, continues = 0, leaves = 0;
};

// One finished level and what its results screen must show once everything has been counted.
struct RunCase {
    const char* name;
    std::int32_t points, best;
    double par;
    std::int32_t time;
    int life;
    const char* title;  // at the end
    int stars;
    bool tooSlow;
    const char* timeRow;
    const char* health;
};

class ResultsRuns : public EndScreens, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ResultsRuns, TheVerdictFollowsTheCount) {
    const auto& c = GetParam();
    // The reference stays valid through the test because no new state is started after it.
    const auto& screen = results(c.points, c.best, c.par, c.time, c.life);
    EXPECT_EQ(screen.title().text(), "STAGE CLEARED");
    // Long enough for the rise, the count and three stars; the checks below read the finished
    // screen.
    play(14);
    EXPECT_EQ(screen.title().text(), c.title);
    EXPECT_EQ(screen.starsShown(), c.stars);
    EXPECT_EQ(screen.tooSlowShown(), c.tooSlow);
    EXPECT_TRUE(screen.showedButtons());
    EXPECT_EQ(screen.timeValue().text(), c.timeRow);
    EXPECT_EQ(screen.lifeValue().text().text(), c.health);
    // Without a par time there is no value object at all, so the colour check on it further down
    // is made only in the too-slow case, which has a par.
    EXPECT_EQ(screen.parValue() != nullptr, c.par >= 0) << "a Par row only with a par time";
    EXPECT_EQ(screen.labels().size(), c.par >= 0 ? 5u : 4u);

    // A too-slow run is no highscore however many points it has: "ParExceeded" has 500 against a
    // best of 0 and keeps the plain title.
    const bool best = std::string(c.title) == "NEW HIGHSCORE";
    EXPECT_EQ(framesOf("sfx_cheers").size(), best ? 1u : 0u);
    EXPECT_EQ(framesOf("sfx_dude_die-03").size(), c.tooSlow ? 1u : 0u);
    EXPECT_EQ(screen.scoreValue().text(), c.tooSlow ? "NO POINTS" : sevenDigits(c.points));
    if (c.tooSlow) {
        EXPECT_EQ(screen.timeValue().color(), ResultsScreen::SLOW_COLOR);
        EXPECT_EQ(screen.parValue()->color(), ResultsScreen::SLOW_COLOR);
    }
    if (best) {
        EXPECT_EQ(screen.bestValue().text(), sevenDigits(c.points)) << "the new best shown";
        EXPECT_EQ(screen.bestValue().color(), ResultsScreen::HIGHSCORE_COLOR) << "tweened to green";
        EXPECT_EQ(screen.bestValue().scaleX(), 1);
        ASSERT_FALSE(shown.flashes.empty());
        EXPECT_EQ(shown.flashes.back().color, 0x00FF00u);
        EXPECT_EQ(shown.flashes.back().seconds, 1);
    } else {
        // Applies to a too-slow run as well, so "ParExceeded" still shows 0000000 rather than its
        // 500 points.
        EXPECT_EQ(screen.bestValue().text(), sevenDigits(c.best)) << "the stored best";
    }
    // The stars in order, at least 1 s apart, each with its coin.
    const char* coins[] = {"sfx_coin_bronze", "sfx_coin_silver", "sfx_coin_gold"};
    // Far enough back for the first star to pass the spacing check below.
    long last = -1000;
    for (int i = 0; i < 3; ++i) {
        const auto at = framesOf(coins[i]);
        // Coin i sounds once if the run earned more than i stars, otherwise not at all: two stars
        // give bronze and silver but no gold.
        ASSERT_EQ(at.size(), i < c.stars ? 1u : 0u) << coins[i];
        if (at.empty()) continue;
        EXPECT_GE(at[0] - last, 64) << coins[i];
        last = at[0];
    }
}

// The pairs worth keeping are those at a limit: 500 against a best of 500 counts as a new best, 60
// s against a par of 60 is in time, and 61 s loses both points and stars.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsRuns,
    ::testing::Values(
        // The count is done at once: the verdict as the title rests, and 0 against 0 is a new best.
        RunCase{"ZeroPoints", 0, 0, -1, 12, 3, "NEW HIGHSCORE", 0, false, "0m12s", " x 3"},
        RunCase{"EqualBest", 500, 500, -1, 75, 2, "NEW HIGHSCORE", 3, false, "1m15s", " x 2"},
        RunCase{"BelowBest", 500, 600, -1, 75, 0, "STAGE CLEARED", 3, false, "1m15s", " x 0"},
        RunCase{"OneStar", 150, 0, -1, 75, 3, "NEW HIGHSCORE", 1, false, "1m15s", " x 3"},
        RunCase{"TwoStars", 250, 1000, -1, 75, 3, "STAGE CLEARED", 2, false, "1m15s", " x 3"},
        // Whole seconds over par are too slow; a fraction over it was cut off before the screen.
        RunCase{"ParExceeded", 500, 0, 60, 61, 3, "STAGE CLEARED", 0, true, "1m01s", " x 3"},
        RunCase{"ParMetInWholeSeconds", 500, 0, 60, 60, 3, "NEW HIGHSCORE", 3, false, "1m00s", " x 3"},
        RunCase{"NoTime", 500, 0, 300, 0, 1, "NEW HIGHSCORE", 3, false, "0", " x 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndScreens, TheTitleRisesThePanelAndRowsFollow) {
    const auto& screen = results(500, 0, 300, 75);
    play(1.0);
    EXPECT_NEAR(screen.title().alpha(), 1, 1e-9) << "opaque after 1 s";
    // The title climbs 80 a second from 150, so it stands at 70 after 1 s and would pass 13 at
    // about 1.71 s. The next check, at 1.75 s, finds it resting there with the panel starting to
    // show.
    EXPECT_NEAR(screen.title().y(), 150 - 80.0, 1e-9);
    // Ready already, though the title is still rising: the flag comes no later than its full
    // opacity and does not wait for the panel or the rows.
    EXPECT_TRUE(hud().isResultsReady());
    EXPECT_EQ(screen.panel().alpha(), 0);
    play(0.75);
    EXPECT_EQ(screen.title().y(), 13);
    EXPECT_GT(screen.panel().alpha(), 0);
    EXPECT_EQ(screen.scoreValue().text(), "0000000") << "nothing counted before the rows show";
    play(2);
    EXPECT_EQ(screen.parValue()->text(), "5m00s");
    EXPECT_EQ(screen.bestValue().text(), "0000000");
    EXPECT_GT(screen.labels()[0]->alpha(), 0.99);
    EXPECT_FALSE(screen.showedButtons()) << "the count runs";
}

TEST_F(EndScreens, AFirstTouchShowsTheButtonsASecondEndsTheCount) {
    const auto& screen = results(5000, 0, -1, 75);
    play(0.5);
    EXPECT_FALSE(hud().isResultsReady());
    // The first skip puts the title at its resting place and shows panel and buttons at once, but
    // leaves the count running, as the checks half a second later confirm.
    hud().getResultsReady();
    EXPECT_TRUE(hud().isResultsReady());
    EXPECT_EQ(screen.title().y(), 13);
    EXPECT_GE(screen.panel().alpha(), 0.75);
    EXPECT_TRUE(screen.showedButtons());
    EXPECT_EQ(buttons().size(), 3u);
    play(0.5);
    EXPECT_FALSE(hud().isResultsScoreReady());
    EXPECT_EQ(screen.starsShown(), 0);
    // The second skip writes the full score immediately; the ready flag and the number of stars
    // are checked one frame later.
    hud().getResultsScoreReady();
    EXPECT_EQ(screen.scoreValue().text(), "0005000");
    play(DT);
    EXPECT_TRUE(hud().isResultsScoreReady());
    // showingNStars is the number of stars decided on, starsShown the number already on screen.
    // They differ until the stars have come in one by one, for which the 3 s below are enough.
    EXPECT_EQ(screen.showingNStars(), 3) << "the verdict at once, the title resting";
    play(3);
    EXPECT_EQ(screen.starsShown(), 3);
}

TEST_F(EndScreens, WithoutAResultsScreenTheFirstSkipOnlyWarns) {
    // No screen was opened, so there is nothing to skip to; the call must log its warning and not
    // create one.
    hud().getResultsReady();
    EXPECT_TRUE(log.has("WARNING Trying to get Results ready when it has not even been added in parent."));
    EXPECT_FALSE(hud().isShowingAnEndScreen());
}

TEST_F(EndScreens, TheTimeRowMovesEvenAtVeryShortFrames) {
    const auto& screen = results(100, 0, -1, 75);
    // The 5 s make 2000 frames of 150 / 400 = 0.375 each. Cut to whole seconds that is 0, so a row
    // adding only the cut step would never leave its start.
    play(5, 1.0 / 400);  // 150 x dt rounds down to 0 a frame
    EXPECT_EQ(screen.timeValue().text(), "1m15s");
}

TEST(ResultsTime, MinutesAndTwoDigitSeconds) {
    // Minutes are not carried into hours: 3600 s is "60m00s".
    for (const auto& [seconds, text] : std::vector<std::pair<int, const char*>>{
             {0, "0m00s"}, {9, "0m09s"}, {75, "1m15s"}, {300, "5m00s"}, {3599, "59m59s"}, {3600, "60m00s"}}) {
        EXPECT_EQ(ResultsScreen::timeText(seconds), text);
    }
}

TEST_F(EndScreens, ContinueIsRedOnlyBeforeTheFinalLevel) {
    struct Case {
        const char* name;
        const char* nextClass;  // null: no next entry
        bool red;
    };
    // The colour follows the class of the next entry. Without a next entry, "Continue" is still
    // offered, in its plain colour.
    for (const Case& c :
         {Case{"last", nullptr, false}, Case{"chapter", "Level2", false}, Case{"final", "LevelZav", true}}) {
        SCOPED_TRACE(c.name);
        // Each case needs its own state, since the results screen and its buttons belong to the
        // HUD of the state before.
        start();
        auto next =
            c.nextClass ? std::make_shared<LevelEntry>("Next", c.nextClass, "img", 2, nullptr) : nullptr;
        results(100, 0, -1, 5, 3, next);
        hud().getResultsReady();
        const auto all = buttons();
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(all[0].button->label(), "Retry");
        EXPECT_FALSE(all[0].red);
        EXPECT_EQ(all[1].button->label(), "Continue");
        EXPECT_EQ(all[1].red, c.red);
        EXPECT_EQ(all[2].button->label(), "Leave to Menu");
        EXPECT_FALSE(all[2].red);
    }
}

TEST_F(EndScreens, TheButtonsSlideOnTheGameClockAndWorkOnTheWay) {
    results(100, 0, -1, 5);
    hud().getResultsReady();
    auto all = buttons();
    ASSERT_EQ(all.size(), 3u);
    // The two lower buttons start below the view and the top one above it, so they slide in from
    // opposite sides.
    EXPECT_EQ(all[0].button->y(), 290);
    EXPECT_EQ(all[2].button->y(), -50);
    play(0.8);
    // The resting place is 0.91 x 240 = 218.4. The left button is there at 0.8 s, the right one at
    // 1 s.
    EXPECT_NEAR(all[0].button->y(), 0.91 * 240, 1e-4) << "the left one in 0.8 s";
    EXPECT_GT(all[1].button->y(), 0.91 * 240) << "the right one 0.2 s later";
    EXPECT_EQ(all[0].button->x(), 19);
    EXPECT_EQ(all[1].button->x(), 85);
    play(0.2);
    EXPECT_NEAR(all[1].button->y(), 0.91 * 240, 1e-4);
    EXPECT_LT(all[2].button->y(), 5) << "the top one takes 1.2 s";
    // The top button is still on its way here, and its signal must work all the same. Each
    // callback has to run once, whatever order the buttons are used in.
    all[2].button->triggered().dispatch();
    all[1].button->triggered().dispatch();
    all[0].button->triggered().dispatch();
    EXPECT_EQ(std::vector<int>({retries, continues, leaves}), std::vector<int>({1, 1, 1}));
}

// ---- game over --------------------------------------------------------------------------------------------

TEST_F(EndScreens, GameOverOffersRetryAndGiveUpOrOnlyLeaving) {
    struct Case {
        const char* name;
        bool restart;
        std::vector<std::pair<std::string, bool>> offered;  // label, red
    };
    for (const Case& c : {Case{"chapter", true, {{"Retry", false}, {"Give up", true}}},
                          Case{"final level", false, {{"Zav wins...", true}}}}) {
        SCOPED_TRACE(c.name);
        start();
        // The sounds and counters live in the fixture and would carry over from the first case.
        heard.clear();
        retries = leaves = 0;
        std::function<void()> retry;
        // Left empty, the retry function tells the screen that no retry is possible, and leaving
        // becomes its only button.
        if (c.restart) retry = [this] { ++retries; };
        hud().gameOverScreen(retry, [this] { ++leaves; });
        const auto* screen = hud().gameOver();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->title().text(), "GAME OVER");
        // The title takes 1 s to become opaque, so it is at one half here. Buttons and tip wait
        // for it: the buttons come one frame after it is full, the tip fades in during the next
        // 1.2 s.
        play(0.5);
        EXPECT_NEAR(screen->title().alpha(), 0.5, 1e-9);
        EXPECT_EQ(screen->tip().alpha(), 0);
        play(0.5);
        EXPECT_TRUE(buttons().empty()) << "the frame after the title is fully shown";
        play(DT);
        const auto all = buttons();
        ASSERT_EQ(all.size(), c.offered.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].button->label(), c.offered[i].first);
            EXPECT_EQ(all[i].red, c.offered[i].second);
        }
        play(1.2);
        EXPECT_NEAR(screen->tip().alpha(), 1, 1e-9);
        EXPECT_NEAR(screen->tipQuad().alpha(), 0.75, 1e-9);
        for (const auto& b : all) EXPECT_NEAR(b.button->y(), 0.91 * 240, 1e-4) << b.button->label();
        // The last button is the leaving one in both cases. With a single button it is also the
        // first, which is why the retry check is made only where a retry was offered.
        all.back().button->triggered().dispatch();
        EXPECT_EQ(leaves, 1);
        if (c.restart) {
            all.front().button->triggered().dispatch();
            EXPECT_EQ(retries, 1);
        }
    }
}

TEST_F(EndScreens, EachOfTheElevenTipsIsEquallyLikely) {
    // A set drops repeats, so a size of 11 proves that no two tips are the same.
    std::set<std::string> tips(game::GameOverScreen::TIPS.begin(), game::GameOverScreen::TIPS.end());
    EXPECT_EQ(tips.size(), 11u) << "all different";
    std::map<std::string, int> drawn;
    // Seeded again here so that the draws do not depend on how many random numbers the set-up has
    // used.
    eng::seedRandom(11);
    constexpr int kScreens = 1100;
    for (int i = 0; i < kScreens; ++i) {
        const game::GameOverScreen screen({}, [] {});
        EXPECT_TRUE(tips.count(screen.tipText())) << screen.tipText();
        EXPECT_EQ(screen.tip().text(), screen.tipText());
        ++drawn[screen.tipText()];
    }
    EXPECT_EQ(drawn.size(), 11u);
    // An even draw gives each tip about 100 of the 1100 screens, with a spread of about 9.5. A
    // limit of 60 is some four spreads below that, so it catches a neglected tip without asking
    // for exact shares.
    for (const auto& [tip, n] : drawn) EXPECT_GT(n, 60) << tip;
}

}  // namespace
