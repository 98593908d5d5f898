/*
 * Checks what the HUD does in a frame and over its lifetime: running and removing effects, fading
 * widgets, placing them, and flying the power-up wisp to its meter. Probe effects write their
 * names into a log owned by the fixture, so the order of updates can be compared as a list. Fades
 * and flights advance by 1/64 s a frame, which is exact in binary and lets alphas be compared
 * without a wide tolerance. A retry replaces the HUD, so tests that look at the old one hold a
 * shared pointer to it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/display/Image.hpp"
#include "game/hud/BossBar.hpp"
#include "game/hud/ComboScore.hpp"
#include "game/hud/LifeBar.hpp"
#include "game/hud/Score.hpp"
#include "game/hud/WeaponMeter.hpp"
#include "game/hud/WidgetGameWatch.hpp"
#include "game/hud/vfx/HUDVFX.hpp"
#include "tests/game/hud/HudFixture.hpp"

namespace {

using game::HUD;
using game::HUDVFX;

/// A test effect: writes its name into the log at each update, then runs its action.
class Probe final : public HUDVFX {
  public:
    // The log is borrowed: it must outlive the updates, and it is written to without a null check.
    Probe(Key key, std::vector<std::string>* log, std::string name, std::function<void(Probe&)> action = {},
          bool inFront = true)
        : HUDVFX(key, inFront), log_(log), name_(std::move(name)), action_(std::move(action)) {}
    void update(double) override {
        log_->push_back(name_);
        // The action is optional, and calling an empty std::function would throw.
        if (action_) action_(*this);
    }
    // Counts calls with false as well as true, then passes the value on; without that the effect
    // would never be marked as killed.
    void setKill(bool on) override {
        ++setterCalls;
        HUDVFX::setKill(on);
    }
    std::string className() const override { return "Probe"; }
    std::string text1() const override { return name_; }
    int setterCalls = 0;

  private:
    std::vector<std::string>* log_;
    std::string name_;
    std::function<void(Probe&)> action_;
};

class HudPass : public hudtest::HudFixture {
  protected:
    std::shared_ptr<Probe> probe(std::string name, std::function<void(Probe&)> action = {},
                                 bool inFront = true) {
        return HUDVFX::make<Probe>(&log, std::move(name), std::move(action), inFront);
    }
    // Compares addresses, so a probe that has left the HUD can still be asked about as long as the
    // test holds it.
    bool listed(const HUDVFX& effect) {
        for (const auto& e : hud().effects())
            if (e.get() == &effect) return true;
        return false;
    }
    std::vector<std::string> log;
};

TEST_F(HudPass, EffectsRunLastFirstAndLeaveInThePassTheyFinishIn) {
    std::shared_ptr<Probe> late;
    auto a = probe("a", [](Probe& self) { self.setKill(true); });
    // Creates another effect in the middle of the pass, once only, as b runs again in the next
    // one.
    auto b = probe("b", [&](Probe&) {
        if (!late) late = probe("late");
    });
    auto c = probe("c", {}, false);
    EXPECT_TRUE(listed(*a)) << "listed and shown from its construction";
    EXPECT_NE(a->parent(), nullptr);
    EXPECT_NE(a->parent(), c->parent()) << "front and back layers";

    run(1);
    // The last one made runs first. The effect that b added is missing here: it joins the end of
    // the list, which this pass has already gone by.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_FALSE(listed(*a)) << "killed in its own update: gone in that pass";
    EXPECT_EQ(a->parent(), nullptr);
    ASSERT_TRUE(late);
    EXPECT_TRUE(listed(*late));
    EXPECT_NE(late->parent(), nullptr) << "shown at once";

    log.clear();
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "c", "b"})) << "made during the pass: first run now";
}

TEST_F(HudPass, AKillSetBackToFalseKeepsTheEffectAndDieRunsTheSetterOnce) {
    auto kept = probe("kept");
    kept->setKill(true);
    // Only the flag's value when the pass comes round counts, so a kill taken back in time has no
    // effect.
    kept->setKill(false);
    auto dying = probe("dying");
    int signals = 0;
    dying->dieSignal.add([&] { ++signals; });
    // The setter and the signal both run inside this call; leaving the list is the part that waits
    // for the pass.
    dying->die();
    EXPECT_EQ(dying->setterCalls, 1);
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(listed(*dying)) << "it leaves in the next pass";
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"dying", "kept"})) << "a killed effect still gets that update";
    EXPECT_FALSE(listed(*dying));
    EXPECT_TRUE(listed(*kept));
}

TEST_F(HudPass, NothingRunsWhilePausedAndTheHudIsClearedWhenTheStateIsLeft) {
    auto p = probe("p");
    // The back key toggles the pause: the first press stops the effects and the second lets them
    // run again.
    key(eng::DeviceEvent::kBack);
    run(10);
    EXPECT_TRUE(log.empty());
    key(eng::DeviceEvent::kBack);
    run(1);
    EXPECT_EQ(log.size(), 1u);

    // Without this pointer the old HUD could be destroyed by the retry, and the checks below would
    // read freed memory.
    auto old = std::static_pointer_cast<HUD>(hud().shared_from_this());
    retry();
    EXPECT_NE(&hud(), old.get());
    EXPECT_EQ(old->numChildren(), 0u);
    EXPECT_TRUE(old->effects().empty());
}

TEST_F(HudPass, ANewHudPurgesTheOldHudClock) {
    // Kept to look at its clock after its state is gone.
    auto oldHud = std::static_pointer_cast<HUD>(hud().shared_from_this());
    auto* oldClock = HUD::clock();
    bool ran = false;
    // Due after 32 frames. The 64 run below would be enough to fire it if the old clock were still
    // being advanced or had kept its calls.
    oldClock->delayedCall(0.5, [&] { ran = true; });
    hud().appearEverything();
    hud().score().tooSlow();  // a colour tween of the old score on the old clock
    retry();
    EXPECT_NE(HUD::clock(), oldClock);
    run(64);
    EXPECT_FALSE(ran);
    // Empty means that the score's colour tween was dropped too, not just the delayed call.
    EXPECT_TRUE(oldClock->empty());
}

TEST_F(HudPass, WidgetsStayHiddenUntilAppearEverythingThenFadeInOverASecond) {
    // Asks for the combo text before the widgets have appeared, to show that the request alone
    // does not reveal it.
    hud().setDisplayScoreBuffer(10, 1);
    hud().setDisplayScoreBufferVisible(true);
    run(8);
    EXPECT_FALSE(hud().score().visible());
    EXPECT_FALSE(hud().comboMeterText().visible()) << "hidden with the score, whatever is asked";
    EXPECT_EQ(hud().comboMeterText().text(), "");

    hud().appearEverything();
    // Half of the 64-frame fade, hence the alpha of 0.5 below.
    run(32);
    // The casts give the widgets one common type, which the braced list needs.
    for (const eng::DisplayObject* w : {static_cast<const eng::DisplayObject*>(&hud().score()),
                                        static_cast<const eng::DisplayObject*>(&hud().gameWatch()),
                                        static_cast<const eng::DisplayObject*>(&hud().lifeBar()),
                                        static_cast<const eng::DisplayObject*>(&hud().bossBar())}) {
        EXPECT_TRUE(w->visible());
        EXPECT_DOUBLE_EQ(w->alpha(), 0.5);
    }
    EXPECT_FALSE(hud().meter(HUD::METER_HOLD).visible()) << "the meters are not touched";
    run(32);
    EXPECT_DOUBLE_EQ(hud().score().alpha(), 1);
    run(8);
    EXPECT_DOUBLE_EQ(hud().score().alpha(), 1) << "held at 1";
}

TEST_F(HudPass, AMeterShowsAtOnceFirstAndFadesInAfterItWasDisabled) {
    start(game::LevelEntry::NO_PAR_TIME, true);
    auto& hold = hud().meter(HUD::METER_HOLD);
    EXPECT_FALSE(hold.visible());
    run(1);  // the avatar hands its weapons over
    EXPECT_TRUE(hold.visible());
    EXPECT_DOUBLE_EQ(hold.alpha(), 1) << "full opacity at once";
    // Hides the meter and also marks it as shown before, so its return takes the slow way.
    hud().disableMeter(HUD::METER_HOLD);
    EXPECT_FALSE(hold.visible());
    EXPECT_DOUBLE_EQ(hold.alpha(), 0);
    // This frame makes the meter visible with its alpha still at 0. The fade counts from the next
    // one: 16 frames give 16/64 = 0.25, and 48 more give 1.
    run(1);
    EXPECT_TRUE(hold.visible());
    run(16);
    EXPECT_DOUBLE_EQ(hold.alpha(), 0.25);
    run(48);
    EXPECT_DOUBLE_EQ(hold.alpha(), 1);
}

TEST_F(HudPass, TheLayoutFollowsThePictureSizes) {
    const auto& hold = hud().meter(HUD::METER_HOLD);
    const auto& tap = hud().meter(HUD::METER_TAP);
    EXPECT_EQ(hold.x(), 2);
    EXPECT_EQ(hold.y(), 4);
    // The tap meter sits under the hold meter: 4 px from the top, then an icon's height, then a
    // gap of 2 px.
    EXPECT_EQ(tap.y(), 6 + tap.iconHeight());
    EXPECT_TRUE(tap.showGrowth());
    EXPECT_FALSE(hold.showGrowth());
    const auto& hearts = hud().lifeBar();
    const auto firstHeart = hearts.heartContainer(0).bounds(nullptr);
    EXPECT_DOUBLE_EQ(firstHeart.y, tap.y() + tap.iconHeight() + 5) << "5 px below the tap meter";
    EXPECT_DOUBLE_EQ(firstHeart.x, 2);
    // Ten hearts fit on the screen under the meters.
    EXPECT_LT(firstHeart.y + 10 * (hearts.heartHeight() + game::LifeBar::SPACE_VERTICAL), 240);
    hud().appearEverything();
    hud().appearBossBar(1);
    // Past the 64 frames of the fade, so the bounds are taken from widgets that have settled.
    run(70);
    const auto bar = hud().bossBar().bounds(nullptr);
    EXPECT_DOUBLE_EQ(bar.x, 154);
    EXPECT_DOUBLE_EQ(bar.y, 25);
    EXPECT_DOUBLE_EQ(bar.width, 4);
    EXPECT_DOUBLE_EQ(bar.height, 42);
    const auto watch = hud().gameWatch().bounds(nullptr);
    EXPECT_GE(watch.x, 113);
    EXPECT_LE(watch.x + watch.width, 143) << "clear of the pause button";
}

TEST_F(HudPass, AnEndScreenFadesTheWidgetsOutOnlyWhenTheyHadAppeared) {
    start(game::LevelEntry::NO_PAR_TIME, true);
    run(1);
    hud().gameOverScreen({}, [] {});
    // A fade would show by now: at the rate seen below, 8 frames would take the alpha down to
    // 0.75.
    run(8);
    EXPECT_DOUBLE_EQ(hud().meter(HUD::METER_HOLD).alpha(), 1) << "never made to appear: no fade";

    // Starts over, because the first HUD is already showing its end screen.
    start(game::LevelEntry::NO_PAR_TIME, true);
    hud().appearEverything();
    run(64);
    hud().gameOverScreen({}, [] {});
    // The fade out takes 32 frames, half as long as the fade in, so 16 frames leave 0.5.
    run(16);
    EXPECT_DOUBLE_EQ(hud().score().alpha(), 0.5);
    EXPECT_DOUBLE_EQ(hud().meter(HUD::METER_HOLD).alpha(), 0.5);
    run(16);
    EXPECT_DOUBLE_EQ(hud().bossBar().alpha(), 0);
}

// ---- the power-up wisp ------------------------------------------------------------------------------------

class Wisp : public hudtest::HudFixture {
  protected:
    const eng::Image& wisp() { return hud().powerUpWisp(); }
    const eng::Image& thunder() { return hud().powerUp(); }
};

TEST_F(Wisp, FliesAt400PixelsASecondAndThundersOnItsMeter) {
    hud().powerUpAcquired(HUD::METER_TAP, 80, 200, 0x51FF1A);
    const double targetY = hud().meter(HUD::METER_TAP).y();
    // The target is the left edge of the screen at the height of the meter, not the meter's own x
    // of 2.
    EXPECT_EQ(hud().powerUpWispTarget(), game::Vector2D(0, targetY));
    EXPECT_DOUBLE_EQ(hud().powerUpWispVelocity().length(), 400);
    EXPECT_EQ(wisp().tint(), 0x51FF1Au);
    EXPECT_EQ(thunder().tint(), 0x51FF1Au);
    EXPECT_EQ(thunder().y(), targetY);
    const game::Vector2D start(80, 200);
    run(10);
    // 400 px a second is 6.25 px a frame, so 62.5 px after ten.
    EXPECT_NEAR(start.distance({wisp().x(), wisp().y()}), 62.5, 1e-9);
    int frames = 10;
    // The limit makes a wisp that never lands fail the frame count below instead of looping for
    // ever.
    while (wisp().visible() && frames < 200) {
        run(1);
        ++frames;
    }
    // It arrives in the first frame that brings it within 20 px (x plus y) of the target.
    const double distance = start.distance({0, targetY});
    // On a straight line the x plus y still to go shrinks in proportion to the distance, so 20 px
    // of it is turned into a length along the path. With a target at y 40, the distance is 178.9
    // and x plus y is 240, so the wisp lands 14.9 px early, in frame 27 (164 / 6.25 = 26.2,
    // rounded up).
    const double arrival = 20 * distance / (80 + 200 - targetY);
    EXPECT_EQ(frames, static_cast<int>(std::ceil((distance - arrival) / 6.25)));
    EXPECT_TRUE(thunder().visible());
    run(20);
    EXPECT_FALSE(thunder().visible()) << "hidden once its last frame shows";
}

TEST_F(Wisp, ALongFrameStopsOnTheTargetInsteadOfFlyingOver) {
    hud().powerUpAcquired(HUD::METER_HOLD, 80, 200, 0xAABBFF);
    // The way is about 212 px. A step that was not cut short would carry the wisp to an x of about
    // -71, and from there it would keep flying away.
    run(1, 1.0);  // 400 px in one step, twice the way
    EXPECT_FALSE(wisp().visible());
    EXPECT_TRUE(thunder().visible());
    EXPECT_EQ(wisp().x(), 0);
    EXPECT_EQ(wisp().y(), 4);
}

TEST_F(Wisp, OneStartingNearOrOnItsTargetArrivesAtTheNextUpdate) {
    // The first start is the target itself, where the direction has no length to divide by. The
    // second is 12 + 6 = 18 px away, inside the 20 px limit. Both still show the wisp until an
    // update runs.
    for (const auto& [x, y] : {std::pair{0.0, 4.0}, std::pair{12.0, 10.0}}) {
        SCOPED_TRACE(x);
        hud().powerUpAcquired(HUD::METER_HOLD, x, y, 0xAABBFF);
        EXPECT_TRUE(wisp().visible());
        run(1);
        EXPECT_FALSE(wisp().visible());
        EXPECT_TRUE(thunder().visible());
    }
}

TEST_F(Wisp, ASecondPickupRestartsTheFlightAndAPauseHoldsIt) {
    hud().powerUpAcquired(HUD::METER_HOLD, 80, 200, 0xAABBFF);
    run(5);
    // Comes while the first flight is under way; start, colour and target must all be replaced, as
    // there is one wisp for all pickups.
    hud().powerUpAcquired(HUD::METER_TAP, 150, 100, 0xFF1212);
    EXPECT_EQ(wisp().x(), 150);
    EXPECT_EQ(wisp().tint(), 0xFF1212u);
    // Paused before the new flight has had a frame, so any change of x would have to come from the
    // pause.
    key(eng::DeviceEvent::kBack);
    run(10);
    EXPECT_EQ(wisp().x(), 150);
}

}  // namespace
