/*
 * Checks how the HUD turns numbers into text and motion: padded scores, combo captions, grouped
 * pop-ups, and the counting, pulsing and fading that go with them. The plain tests run static
 * formatters over tables; the fixture tests use a widget of their own or the HUD's, advance it in
 * frames of 1/64 s and read back text, scale, alpha and colour. Points wait as a combo in
 * FingerState and are paid into the score after 1.25 s without new ones. Sounds already recorded
 * are taken out before a step, so that a later count covers that step alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/TextField.hpp"
#include "game/hud/ComboScore.hpp"
#include "game/hud/Score.hpp"
#include "game/hud/vfx/HUDVFX.hpp"
#include "game/hud/vfx/HudVfxLoseScore.hpp"
#include "game/hud/vfx/HudVfxWinScore.hpp"
#include "tests/game/hud/HudFixture.hpp"

namespace {

using game::FingerState;
using game::HUDVFX;
using game::Score;

TEST(NiceNumbers, OneDecimalOnlyWithAFraction) {
    struct Case {
        double num;
        const char* text;
    };
    // Halves round away from zero on both sides, so 2.25 gives 2.3 and -2.25 gives -2.3. As a
    // double, 0.15 lies just below its written value and must still give 0.2, which plain printf
    // rounding would not. 2.96 keeps its decimal as "3.0" because the input had a fraction, and
    // negative zero loses its sign.
    for (const Case& c : {Case{10, "10"}, Case{10.5, "10.5"}, Case{7, "7"}, Case{0, "0"}, Case{-0.0, "0"},
                          Case{0.33, "0.3"}, Case{2.96, "3.0"}, Case{2.25, "2.3"}, Case{0.15, "0.2"},
                          Case{-2.25, "-2.3"}, Case{-0.5, "-0.5"}, Case{-3, "-3"}, Case{1e6, "1000000"}}) {
        SCOPED_TRACE(c.num);
        EXPECT_EQ(HUDVFX::getNiceStringFromNumber(c.num), c.text);
    }
}

TEST(ScoreText, SevenDigitsAndTheSignBeforeThem) {
    struct Case {
        std::int64_t number;
        const char* text;
    };
    // The sign is not one of the seven digits, so -5 becomes eight characters. Longer numbers are
    // written whole, not cut. The parameter is 64 bits wide because the magnitude of INT32_MIN,
    // 2147483648, does not fit in 32.
    for (const Case& c :
         {Case{0, "0000000"}, Case{950, "0000950"}, Case{1234567, "1234567"}, Case{12345678, "12345678"},
          Case{-5, "-0000005"}, Case{INT32_MAX, "2147483647"}, Case{INT32_MIN, "-2147483648"}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Score::zeroPad(c.number, Score::DIGITS), c.text);
    }
}

class ScoreWidget : public hudtest::HudFixture {
  protected:
    /// A widget of its own, as the results screen makes them.
    std::shared_ptr<Score> widget() { return std::make_shared<Score>(160, 10); }
    /// Updates the widget frame by frame until it shows its target; the values shown, one per frame.
    std::vector<std::int32_t> count(Score& s, int limit = 2000) {
        std::vector<std::int32_t> shown;
        // The limit turns a count that never arrives into a failed expectation instead of a hang;
        // 2000 frames are about 31 s, far more than these counts need.
        while (!s.isShowingCorrectPoints() && static_cast<int>(shown.size()) < limit) {
            s.update(DT);
            shown.push_back(s.scoreBeingShownRightNow());
        }
        return shown;
    }
};

TEST_F(ScoreWidget, CountingStepsAndTicks) {
    struct Case {
        std::int32_t from, to;
        std::int64_t minSteps, maxSteps;
    };
    // A small rise goes one point a step, so 300 points take 300 steps. A large one must use
    // bigger steps to stay within 450 to 500, whatever its size. A fall, as from 300 to 100, is
    // made in a single step.
    for (const Case& c : {Case{0, 300, 300, 300}, Case{0, 100000, 450, 500}, Case{300, 100, 1, 1},
                          // 64-bit step sizes: the widest 32-bit span counts like any other.
                          Case{INT32_MIN, INT32_MAX, 450, 500}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        auto s = widget();
        // Without the second argument the start value is shown at once, so the count that follows
        // begins exactly at c.from.
        s->updateScore(c.from);
        takePlays();
        s->updateScore(c.to, false);
        EXPECT_EQ(s->text(), Score::zeroPad(c.from, 7)) << "not immediate: the count shows";
        const auto shown = count(*s);
        EXPECT_EQ(s->scoreBeingShownRightNow(), c.to);
        EXPECT_GE(s->stepsTaken(), c.minSteps);
        EXPECT_LE(s->stepsTaken(), c.maxSteps);
        // Adding 4 before dividing rounds up: one step gives 5 / 5 = 1 tick, 300 steps give 304 /
        // 5 = 60.
        EXPECT_EQ(countRequests("sfx_hud_score"), (s->stepsTaken() + 4) / 5) << "a tick on steps 0, 5, 10...";
        for (std::size_t i = 1; i < shown.size(); ++i) {
            if (c.to > c.from) {
                // Strictly greater holds because 100 steps a second against 64 frames a second
                // leave at least one step for each frame.
                EXPECT_GT(shown[i], shown[i - 1]);
                EXPECT_LE(shown[i], c.to);
            }
        }
        EXPECT_EQ(s->text(), Score::zeroPad(c.to, 7));
    }
}

TEST_F(ScoreWidget, AThreeHundredPointCountTakesThreeSeconds) {
    auto s = widget();
    s->updateScore(300, false);
    const auto frames = count(*s).size();
    EXPECT_EQ(s->stepsTaken(), 300);
    EXPECT_GE(frames, 192u) << "100 steps a second, in frames of 1/64 s";
    // 300 steps are 3 s, or 192 frames; one more is allowed for rounding in the summed time.
    EXPECT_LE(frames, 193u);
}

TEST_F(ScoreWidget, AJumpPulsesTheWidthForHalfASecond) {
    hud().appearEverything();
    hud().setDisplayScore(950);
    EXPECT_EQ(hud().score().text(), "0000950");
    EXPECT_DOUBLE_EQ(hud().score().scaleX(), 1.25);
    EXPECT_DOUBLE_EQ(hud().score().scaleY(), 1);
    // The extra width shrinks by 0.5 a second: 16 frames are 0.25 s and take 1.25 to 1.125, the
    // next 16 end the pulse.
    run(16);
    EXPECT_DOUBLE_EQ(hud().score().scaleX(), 1.125);
    run(16);
    EXPECT_DOUBLE_EQ(hud().score().scaleX(), 1);
}

TEST_F(ScoreWidget, EightDigitsShowWholeScaledIntoTheBox) {
    hud().setDisplayScore(12345678);
    const auto* field = hud().score().field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "12345678");
    // The eighth digit has to fit by a smaller font, not by running past the 160-wide box; the
    // bounds below confirm it on each side.
    EXPECT_LE(field->effectiveSize(), Score::FONT_SIZE);
    const auto box = field->textBounds();
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.width, 160);
    EXPECT_LE(box.y + box.height, 10 + 1e-9);
}

TEST_F(ScoreWidget, TooSlowTurnsRedOverTwoRealSecondsAlsoInSlowMotion) {
    start(1);  // a par of one second
    hud().appearEverything();
    state->startGameClock();
    // If the play clock followed slow motion, the par of one second would last ten. The turn at
    // frame 64 shows that it counts real time.
    state->setSlowDown(0.1);
    run(63);
    EXPECT_FALSE(hud().score().isTooSlow());
    run(1);
    ASSERT_TRUE(hud().score().isTooSlow());
    EXPECT_TRUE(state->isTooSlow());
    EXPECT_EQ(hud().score().text(), "NO POINTS");
    EXPECT_DOUBLE_EQ(hud().score().scaleX(), 1);
    // 64 frames are half of the two-second blend, so the colour must have left white without
    // having reached its end.
    run(64);
    const auto halfway = hud().score().color();
    EXPECT_NE(halfway, 0xFFFFFFu);
    EXPECT_NE(halfway, Score::TOO_SLOW_COLOR);
    EXPECT_EQ(halfway & 0xFF0000, 0xFF0000u) << "white toward red: the red channel stays";
    run(64);
    EXPECT_EQ(hud().score().color(), Score::TOO_SLOW_COLOR);

    // Once too slow, neither a score set directly nor a later payout may replace the text.
    hud().setDisplayScore(500);
    FingerState::addScore(10, 50, 50);
    takePlays();
    // Just longer than the 1.25 s for which the combo waits, so the payout has happened.
    runFor(1.3);
    EXPECT_EQ(hud().score().text(), "NO POINTS");
    EXPECT_EQ(state->scoreLevel(), 10) << "the points still count";
    EXPECT_EQ(events("HudVfxLoseScore"), std::vector<std::string>{"10"});
    EXPECT_EQ(countPlays("sfx_lose_points"), 0) << "a too-slow payout is silent";
}

// Widgets take the session's font, so these run in a game world too.
class ComboText : public hudtest::HudFixture {};

TEST_F(ComboText, AmountAndOneDecimalOfTheMultiplier) {
    struct Case {
        std::int32_t amount;
        double multiplier;
        const char* text;
    };
    // 1 + 0.1 + 0.1 is slightly more than 1.2 in binary, and both must read x1.2. Unlike
    // getNiceStringFromNumber, the multiplier keeps its decimal for whole values.
    for (const Case& c :
         {Case{10, 1, "10 x1.0"}, Case{20, 1 + 0.1, "20 x1.1"}, Case{40, 1 + 0.1 + 0.1, "40 x1.2"},
          Case{150, 1.2, "150 x1.2"}, Case{7, 2.000000000000001, "7 x2.0"}, Case{0, 1, "0 x1.0"}}) {
        SCOPED_TRACE(c.text);
        game::ComboScore combo(160, 8);
        combo.updateScoreNow(c.amount, c.multiplier);
        EXPECT_EQ(combo.text(), c.text);
        EXPECT_DOUBLE_EQ(combo.scaleX(), 1.25);
        EXPECT_DOUBLE_EQ(combo.alpha(), game::ComboScore::SHOWN_ALPHA);
    }
}

class Combo : public hudtest::HudFixture {
  protected:
    const game::ComboScore& combo() { return hud().comboMeterText(); }
};

// The wait is 80 frames, and pulsing starts in its second half, after frame 40. Frame 30 is
// therefore still steady and frame 50 pulses. The second score restarts the wait, so the payout
// comes 80 frames after it, with 20 x 1.1 = 22 points.
TEST_F(Combo, PulsesBeforeThePayoutStopsAtNewPointsAndFadesAtThePayout) {
    hud().appearEverything();
    FingerState::addScore(10, 50, 50);
    EXPECT_EQ(combo().text(), "10 x1.0");
    run(30);
    EXPECT_DOUBLE_EQ(combo().alpha(), game::ComboScore::SHOWN_ALPHA) << "more than 0.625 s left";
    run(20);
    EXPECT_LT(combo().alpha(), 0.999) << "less than half the buffer time left: it pulses";
    EXPECT_GE(combo().alpha(), 0.5);
    FingerState::addScore(10, 50, 50);
    EXPECT_EQ(combo().text(), "20 x1.1");
    EXPECT_DOUBLE_EQ(combo().alpha(), game::ComboScore::SHOWN_ALPHA) << "opaque at once";
    EXPECT_FALSE(combo().disappearing());
    runFor(1.25);
    EXPECT_TRUE(combo().fading());
    // Seven frames are 0.109 s, the first whole number of frames past a tenth of a second.
    run(7);
    EXPECT_DOUBLE_EQ(combo().alpha(), 0) << "gone within a tenth of a second";
    EXPECT_EQ(hud().score().text(), "0000022");
}

TEST_F(Combo, ThePopUpsGroupTheirDigitsAndLiveForTheirClip) {
    hud().appearEverything();
    takePlays();
    auto won = HUDVFX::make<game::HudVfxWinScore>("1234567");
    // The false silences this pop-up, which is why three pop-ups leave two sounds below.
    auto lost = HUDVFX::make<game::HudVfxLoseScore>("950", false);
    auto loud = HUDVFX::make<game::HudVfxLoseScore>("48");
    EXPECT_EQ(won->text(), "1.234.567");
    EXPECT_EQ(won->color(), 0x00FF00u);
    EXPECT_EQ(lost->text(), "950");
    EXPECT_EQ(lost->color(), 0xFF0000u);
    const auto plays = takePlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].name, "sfx_win_points");
    EXPECT_EQ(plays[1].name, "sfx_lose_points");
    EXPECT_TRUE(won->isInFront());
    // The clip lasts one second; 0.95 s and then 1.05 s bracket its end. The empty effects list
    // shows that all three pop-ups have left the HUD by then.
    runFor(0.95);
    EXPECT_FALSE(won->kill());
    runFor(0.1);
    EXPECT_TRUE(won->kill()) << "20 frames at 20 a second";
    EXPECT_EQ(won->parent(), nullptr);
    EXPECT_TRUE(hud().effects().empty());
}

}  // namespace
