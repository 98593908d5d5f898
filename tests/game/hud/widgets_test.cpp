/*
 * Checks the HUD's gauges: the play clock, the two weapon meters, the hearts and the boss bar.
 * Their setters mostly store a target or change the text and colour, while update() moves fills,
 * flashes and offsets at a fixed speed, so the tests set a value, advance a counted number of
 * updates and compare with speed times time. Some tests step a widget of their own and others let
 * the HUD feed it from the game state. A few results depend on what the widget showed before,
 * which makes the order of calls part of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "game/Finger.hpp"
#include "game/hud/BossBar.hpp"
#include "game/hud/HudText.hpp"
#include "game/hud/LifeBar.hpp"
#include "game/hud/WeaponMeter.hpp"
#include "game/hud/WidgetGameWatch.hpp"
#include "tests/game/hud/HudFixture.hpp"

namespace {

using game::WidgetGameWatch;
// 1/64 is exact in binary, so sums of it carry no rounding error and 64 updates make exactly one
// second.
constexpr double DT = 0.015625;

// ---- play clock
// ---------------------------------------------------------------------------------------------

class PlayClock : public hudtest::HudFixture {};

TEST_F(PlayClock, TimesAndTheirLooks) {
    constexpr std::uint32_t YELLOW = WidgetGameWatch::COLOR;
    constexpr std::uint32_t RED = WidgetGameWatch::RED;
    struct Case {
        double time;
        // When true, the time is what is left of the par and may turn red; when false, it is the
        // time played, counting up.
        bool redMark;
        const char* text;
        std::uint32_t color;
    };
    WidgetGameWatch watch;
    // Dashes stand in until the first updateTime().
    EXPECT_EQ(watch.textField().text(), "--:--");
    EXPECT_EQ(watch.textField().color(), YELLOW);
    // In order: a colour set by the hundredths stays while minutes and seconds show.
    for (const Case& c : {
             // Hundredths are cut, not rounded: 29.875 reads 29.87. The red blink goes by time
             // played, so with a par of 90 it shows just after a whole second has been used up:
             // 30.999 left is 59.001 played and red, while 30.5 left is 59.5 played and yellow.
             Case{75, false, "01:15", YELLOW},       // no par, 75 s played
             Case{3720, false, "01:02", YELLOW},     // an hour and 2 minutes: hours and minutes
             Case{25.5, false, "00:25", YELLOW},     // counting up never shows hundredths
             Case{90, true, "01:30", YELLOW},        // par 90, nothing played
             Case{31, true, "00:31", YELLOW},        // 59 s played
             Case{30.999, true, "30.99", RED},       // under 31 s left
             Case{30.5, true, "30.50", YELLOW},      // 59.5 s played
             Case{29.875, true, "29.87", RED},       // the first fifth of each second blinks red
             Case{31.5, true, "00:31", RED},         // back above: the colour is kept
             Case{0, true, "00.00", YELLOW},         // exactly at par
             Case{-0.015625, true, "00:00", RED},    // any later frame
             Case{100 * 3600, false, "100:00", RED}  // a field of 100 or more is written whole
         }) {
        SCOPED_TRACE(c.time);
        watch.updateTime(c.time, c.redMark);
        EXPECT_EQ(watch.textField().text(), c.text);
        EXPECT_EQ(watch.textField().color(), c.color);
    }
    EXPECT_EQ(watch.currentTime(), 100 * 3600);
}

class ClockRun : public hudtest::HudFixture {};

TEST_F(ClockRun, AParCountdownNeverShowsHundredthsWith31SecondsLeft) {
    start(90);
    state->startGameClock();
    // 59 x 64 frames leave exactly 31 s, which must still read as minutes and seconds; hundredths
    // begin below that.
    for (int frame = 0; frame < 59 * 64; ++frame) {
        run(1);
        ASSERT_EQ(hud().gameWatch().textField().text().find('.'), std::string::npos) << frame;
    }
    runFor(0.5);
    EXPECT_EQ(hud().gameWatch().textField().text(), "30.50");
}

// ---- weapon meters
// ------------------------------------------------------------------------------------------

class Meters : public hudtest::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        start(game::LevelEntry::NO_PAR_TIME, true);
        // The meters take their values from the weapons during a frame, so one has to pass before
        // a test can read them.
        run(1);
    }
    game::WeaponMeter& hold() { return hud().meter(game::HUD::METER_HOLD); }
    game::WeaponMeter& tap() { return hud().meter(game::HUD::METER_TAP); }
    game::TapWeapon& tapWeapon() { return *state->finger()->tapWeapon(); }
};

TEST_F(Meters, TapChargesCountDownAndTheEmptyMeterIsDimmed) {
    EXPECT_EQ(tap().levelText().text(), "3");
    EXPECT_EQ(tap().instruction().tint(), 0xAABBFFu);
    EXPECT_EQ(tap().fill().scaleX(), 1);
    EXPECT_EQ(tap().miniLevelText().parent(), nullptr) << "the tap meter has no power level";
    // The tap weapon starts with three charges. The meter is not told of a loss but reads it on
    // the next frame, hence the run after each one.
    for (const char* digit : {"2", "1", "0"}) {
        tapWeapon().loseAmmo();
        run(1);
        EXPECT_EQ(tap().levelText().text(), digit);
    }
    // 40 % of 0xAABBFF, each channel with its fraction dropped.
    EXPECT_EQ(tap().instruction().tint(), 0x444A66u);
    // The green channel tells cutting from rounding: 0xBB is 187, times 0.4 is 74.8, kept as 74 or
    // 0x4A.
    EXPECT_EQ(tap().levelText().color(), 0x444A66u);
    EXPECT_EQ(tap().fill().color(), 0x444A66u);
    EXPECT_EQ(tap().fill().scaleX(), 1) << "full while the weapon has a level";
    EXPECT_DOUBLE_EQ(tap().bright().alpha(), 0) << "falling charges never flash";
    EXPECT_EQ(tap().instruction().scaleX(), 1) << "the growth test never fires on the tap meter";
}

TEST_F(Meters, AHoldLevelRiseFlashesAndTheDigitJittersAboveLevelOne) {
    // The arguments are weapon level, colour, the current level and the fill. The weapon level
    // gives the "/2"; the current level decides about flash and jitter.
    hold().updateMeter(2, 0xAABBFF, 1, 0.5);
    EXPECT_EQ(hold().miniLevelText().text(), "/2");
    EXPECT_DOUBLE_EQ(hold().fill().scaleX(), 0.5);
    // The current level goes from 1 to 2, and that rise sets the flash at once, before any update.
    hold().updateMeter(2, 0xAABBFF, 2, 0);
    EXPECT_DOUBLE_EQ(hold().bright().alpha(), game::WeaponMeter::BRIGHT_ALPHA);
    std::vector<double> xs;
    // The flash fades by 4 a second, so eight frames take off 0.5 and leave 0.499.
    for (int i = 0; i < 8; ++i) {
        hold().update(DT);
        xs.push_back(hold().levelText().x());
    }
    EXPECT_NEAR(hold().bright().alpha(), 0.999 - 8 * 4 * DT, 1e-9) << "a flash lasts a quarter second";
    bool moved = false;
    for (double x : xs) {
        // The range of the jitter grows with the level: 0.75 at level 2, 9/8 at level 3 below.
        EXPECT_LE(std::abs(x), 0.75);
        // Some frames may leave the digit at 0; it is enough that one of the eight moves it.
        moved = moved || x != 0;
    }
    EXPECT_TRUE(moved);
    hold().updateMeter(2, 0xAABBFF, 1, 0);
    hold().update(DT);
    // The offset goes back to 0 in the next update, so the digit does not stay where the last
    // jitter put it.
    EXPECT_EQ(hold().levelText().x(), 0) << "back at level 1: still";
    EXPECT_LT(hold().bright().alpha(), 0.999) << "a fall does not flash";
    hold().updateMeter(3, 0xAABBFF, 3, 1.7);
    EXPECT_DOUBLE_EQ(hold().fill().scaleX(), 1) << "values above 1 count as 1";
    hold().update(DT);
    EXPECT_LE(std::abs(hold().levelText().x()), 9.0 / 8);
}

TEST_F(Meters, TheFirstUpdateNeverFlashesAndAGrowingTapFillStretchesTheIcon) {
    // A new meter that has had no values yet; those of the HUD got theirs in SetUp().
    game::WeaponMeter fresh(true);
    fresh.setShowGrowth(true);
    fresh.updateMeter(0, 0xFF1212, 3, 0.5);
    EXPECT_DOUBLE_EQ(fresh.bright().alpha(), 0);
    EXPECT_DOUBLE_EQ(fresh.instruction().scaleX(), 1) << "the line starts full: nothing grows";
    EXPECT_EQ(fresh.fill().scaleX(), 0) << "weapon level 0 hides the line";
    // The same values again, with another result: the line began full, so 0.5 was a drop, but
    // weapon level 0 then set it to empty, and now 0.5 counts as growth.
    fresh.updateMeter(0, 0xFF1212, 3, 0.5);
    EXPECT_DOUBLE_EQ(fresh.instruction().scaleX(), 1.1) << "0.5 above an empty line";
    fresh.update(0.05);
    // The stretch shrinks by 1 a second, so 0.05 s takes half of the 0.1 away, on the icon and its
    // bright copy alike.
    EXPECT_DOUBLE_EQ(fresh.instruction().scaleX(), 1.05);
    EXPECT_DOUBLE_EQ(fresh.bright().scaleX(), 1.05);
}

TEST_F(Meters, AWeaponOfAnotherColourRetintsEverythingInTheSameFrame) {
    // The checks follow with no update or frame between, so the colour has to be set by
    // updateMeter() itself.
    hold().updateMeter(1, 0xFFFF12, 1, 0.2);
    EXPECT_EQ(hold().instruction().tint(), 0xFFFF12u);
    EXPECT_EQ(hold().levelText().color(), 0xFFFF12u);
    EXPECT_EQ(hold().fill().color(), 0xFFFF12u);
    EXPECT_EQ(hold().miniLevelText().color(), 0xFFFF12u);
}

// ---- hearts
// -------------------------------------------------------------------------------------------------

class Hearts : public hudtest::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        // A bar apart from the HUD's, so that no frame moves it and the tests count each update
        // themselves.
        made = std::make_unique<game::LifeBar>("img_hud_heart_fill", "img_hud_heart", 0x0064FF);
    }
    game::LifeBar& bar() { return *made; }
    std::unique_ptr<game::LifeBar> made;
    double fill(int i) const { return made->heartFill(i).scaleX(); }
    /// Frames of 1/64 s until heart i is full; the frames it took.
    int untilFull(int i) {
        int n = 0;
        // The cap ends the loop if the heart never fills.
        while (fill(i) < 1 && n < 1000) {
            bar().update(DT);
            ++n;
        }
        return n;
    }
};

TEST_F(Hearts, ThreeFillOneAfterAnotherInASecondTogether) {
    EXPECT_EQ(bar().maxNumLives(), 3);
    EXPECT_EQ(bar().heartContainer(0).tint(), 0u) << "black outlines";
    EXPECT_EQ(bar().heartFill(0).tint(), 0x0064FFu);
    // This sets the target alone; the hearts fill during the updates that follow.
    bar().setHealthUnits(3);
    const int first = untilFull(0);
    EXPECT_EQ(fill(1), 0) << "the second waits for the first";
    const int second = untilFull(1);
    const int third = untilFull(2);
    // A third of a second each (22 frames of 1/64 s), one after another.
    EXPECT_EQ(first, 22);
    // A frame adds 3/64, so after 21 frames a heart stands at 63/64 and the 22nd fills it. What is
    // left of that frame is not passed on, so three hearts take 66 frames, not 64.
    EXPECT_EQ(second, 22);
    EXPECT_EQ(third, 22);
    EXPECT_EQ(bar().heartFill(2).scaleY(), 1);
    EXPECT_EQ(bar().heartContainer(2).y(), 2 * (bar().heartHeight() + 2));
}

TEST_F(Hearts, ALostHeartSlidesAwayThinningAndAGainedOneIsMadeOnDemand) {
    bar().setHealthUnits(3);
    untilFull(2);
    bar().setHealthUnits(2);
    for (int i = 0; i < 10; ++i) bar().update(DT);
    // Draining moves the heart sideways at 50 px/s, 7.8125 px in ten frames, while its width
    // shrinks by 3 a second to 0.53125.
    EXPECT_NEAR(bar().heartFill(2).x(), 50 * 10 * DT, 1e-9);
    EXPECT_NEAR(fill(2), 1 - 30 * DT, 1e-9);
    EXPECT_EQ(bar().heartFill(2).scaleY(), 1) << "only the width thins";
    EXPECT_EQ(fill(1), 1);
    bar().setHealthUnits(3);  // back while still draining
    // One update adds 3/64 to the width it had, so 30/64 missing become 27/64; the heart does not
    // start again from empty.
    bar().update(DT);
    EXPECT_EQ(bar().heartFill(2).x(), 0) << "back into the column";
    EXPECT_NEAR(fill(2), 1 - 27 * DT, 1e-9) << "growing from its current width";
    EXPECT_EQ(bar().heartFill(2).scaleY(), fill(2)) << "its height following the width";
    untilFull(2);

    bar().setHealthUnits(2);
    // Draining a full heart takes 22 frames; 30 leave a margin.
    for (int i = 0; i < 30; ++i) bar().update(DT);
    EXPECT_EQ(fill(2), 0);
    EXPECT_EQ(bar().heartFill(2).scaleY(), 0);
    EXPECT_TRUE(bar().heartContainer(2).visible()) << "the empty outline stays";

    bar().setHealthUnits(5);
    // While the third heart is still filling, the two further ones do not exist yet.
    untilFull(2);
    EXPECT_EQ(bar().maxNumLives(), 3) << "not needed yet";
    bar().update(DT);
    EXPECT_EQ(bar().maxNumLives(), 4) << "made the first time it is needed";
    EXPECT_GT(fill(3), 0);
    untilFull(3);
    // This update makes the fifth heart, so it has to come before untilFull(4) reads its fill.
    bar().update(DT);
    untilFull(4);
    EXPECT_EQ(bar().maxNumLives(), 5);
    EXPECT_EQ(bar().heartContainer(4).y(), 4 * (bar().heartHeight() + 2));
}

// ---- boss bar
// -----------------------------------------------------------------------------------------------

TEST(BossBarTest, AppearingCountsFramesNotSecondsAndTheFillFollowsAtOnePerSecond) {
    struct Case {
        double duration;
        int opaqueAt;  // the update at which the frame reaches full opacity
        int growsAt;   // the first update that moves the fill
    };
    // The duration passed to appear() is not used as seconds: at 60 updates a second, 3 s would be
    // 180 updates, yet the frame is opaque at the tenth. The fill starts to move before the fade
    // is over.
    for (const Case& c : {Case{3, 10, 5}, Case{4, 13, 7}}) {
        SCOPED_TRACE(c.duration);
        game::BossBar bar(2, 40);
        for (int i = 0; i < 5; ++i) bar.update(DT);
        EXPECT_EQ(bar.border().alpha(), 0) << "nothing before appear";
        bar.appear(c.duration);
        // Zero means "not yet", which works because the updates are counted from 1.
        int opaque = 0, grows = 0;
        for (int n = 1; n <= 40; ++n) {
            bar.update(1.0 / 60);
            if (!opaque && bar.border().alpha() >= 1) opaque = n;
            if (!grows && bar.fill().scaleY() > 0) grows = n;
            EXPECT_EQ(bar.fill().alpha(), bar.border().alpha());
        }
        EXPECT_EQ(opaque, c.opaqueAt);
        EXPECT_EQ(grows, c.growsAt);
        // The loop above has already made 40 updates, so the count goes on from there; 200 ends it
        // if the bar never fills.
        int full = 40;
        while (bar.fill().scaleY() < 1 && full < 200) {
            bar.update(1.0 / 60);
            ++full;
        }
        // One update too many or too few is accepted because 1/60 is not exact in binary.
        EXPECT_NEAR(full - grows, 60, 1) << "a full bar in about a second";
    }
}

TEST(BossBarTest, TheRatioIsHeldToZeroToOneAndFollowedDownAndWithoutAppearNothingShows) {
    game::BossBar bar(2, 40);
    bar.setLifeRatio(1.4);
    EXPECT_EQ(bar.lifeRatio(), 1);
    bar.setLifeRatio(-0.2);
    EXPECT_EQ(bar.lifeRatio(), 0);
    bar.setLifeRatio(0.3);
    // Without appear() the stored ratio has no effect: the fill neither grows nor becomes visible.
    for (int i = 0; i < 100; ++i) bar.update(DT);
    EXPECT_EQ(bar.fill().scaleY(), 0);
    EXPECT_EQ(bar.fill().alpha(), 0);

    bar.setLifeRatio(1);
    bar.appear(3);
    // 100 updates are about 1.56 s, enough for the fade and the full second of filling.
    for (int i = 0; i < 100; ++i) bar.update(DT);
    ASSERT_EQ(bar.fill().scaleY(), 1);
    bar.setLifeRatio(0.5);  // half its life at once
    // 16 updates are a quarter of a second, so the fill falls by 0.25 although the ratio dropped
    // by 0.5 in one go.
    for (int i = 0; i < 16; ++i) bar.update(DT);
    EXPECT_DOUBLE_EQ(bar.fill().scaleY(), 0.75);
    for (int i = 0; i < 16; ++i) bar.update(DT);
    EXPECT_DOUBLE_EQ(bar.fill().scaleY(), 0.5) << "in half a second";
    // One more update checks that the fill stops at its target and does not run past it.
    bar.update(DT);
    EXPECT_DOUBLE_EQ(bar.fill().scaleY(), 0.5);
}

class BossBarRun : public hudtest::HudFixture {};

TEST_F(BossBarRun, TheBossShowFadesItInAndTheLevelsRatioFillsIt) {
    hud().appearEverything();
    hud().displayBossMeter(0.6);
    run(64);
    EXPECT_EQ(hud().bossBar().fill().alpha(), 0) << "shown, but transparent before the show";
    state->startBossShow("BOSS", "the test", 4);
    // 13 updates is the count listed above for a duration of 4.
    run(13);
    EXPECT_EQ(hud().bossBar().border().alpha(), 1);
    // The fill needs 0.6 s at its speed of 1 a second, so it has settled at the ratio given before
    // the show.
    runFor(1);
    EXPECT_DOUBLE_EQ(hud().bossBar().fill().scaleY(), 0.6);
}

}  // namespace
