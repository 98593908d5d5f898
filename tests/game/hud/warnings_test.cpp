/*
 * Checks the warning signs that announce things about to enter from the left or right. A marker
 * registers itself, waits in the warning master until it stands beside the screen, and then gets a
 * sign that blinks with three beeps and stays lit until its thing comes into view. The tests move
 * or kill markers between frames and look at what is waiting, in use and pooled. Signs go back to
 * a pool instead of being destroyed, which is why the tests can still read one after it has gone
 * out of use.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/hud/WarningMaster.hpp"
#include "game/hud/vfx/HudVfxWarning.hpp"
#include "tests/game/hud/HudFixture.hpp"

namespace {

using game::HudVfxWarning;

class Warnings : public hudtest::HudFixture {
  protected:
    game::WarningMaster& master() { return hud().warningMaster(); }
    /// A marker at world (x, y) registered for a warning; the camera stands at (0, 0), so world is screen.
    std::shared_ptr<hudtest::Marker> announced(double x, double y) {
        auto m = marker(x, y);
        m->addToHudWarning();
        return m;
    }
    // Null means either no sign or more than one, so a test with two markers has to read
    // signsInUse() itself.
    const HudVfxWarning* onlySign() {
        const auto signs = master().signsInUse();
        return signs.size() == 1 ? signs[0] : nullptr;
    }
    /// Frames until the sign has finished blinking; the frames it took.
    int untilFinished(const HudVfxWarning& sign, int limit = 2000) {
        int n = 0;
        // The limit keeps a sign that never finishes from hanging the test; even the slow-motion
        // case needs only about 320 of the 2000 frames.
        while (!sign.finishedBipping() && n < limit) {
            run(1);
            ++n;
        }
        return n;
    }
};

TEST_F(Warnings, ASignAtTheNearerEdgeOnlyBesideTheScreen) {
    struct Case {
        double x, y;
        std::optional<std::pair<double, double>> sign;
    };
    // The sign keeps the thing's y and stands at x 10 or 150, on the side the thing comes from. At
    // the bottom, y 239 still gets a sign and 240 does not; near the top, 3 and 5 are refused.
    // Things above or below the screen get none, even when they are also off to one side.
    for (const Case& c :
         {Case{-20, 100, {{10, 100}}}, Case{170, 120, {{150, 120}}}, Case{-1, 239, {{10, 239}}},
          Case{170, 3, {}}, Case{-20, 5, {}}, Case{170, 240, {}}, Case{-30, -40, {}}, Case{80, 300, {}}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // A marker without a sign goes on waiting after its case, so the list is cleared to keep
        // the next count at one.
        master().removeAll();
        auto m = announced(c.x, c.y);
        run(2);
        const auto* sign = onlySign();
        if (!c.sign) {
            EXPECT_EQ(sign, nullptr);
            EXPECT_EQ(master().numWaiting(), 1u) << "it waits";
            continue;
        }
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->x(), c.sign->first);
        EXPECT_EQ(sign->y(), c.sign->second);
        EXPECT_FALSE(sign->isInFront()) << "the back layer";
        m->kill();
    }
}

TEST_F(Warnings, ThreeBeepsOnTheGameClockThenLitForGoodFollowingItsThing) {
    auto m = announced(-20, 100);
    // Emptied before the first two frames, because the first beep can sound as soon as the sign
    // appears.
    takePlays();
    run(2);
    const auto* sign = onlySign();
    ASSERT_NE(sign, nullptr);
    const int frames = untilFinished(*sign);
    // Steps every 0.1 s, each at the first frame of 1/64 s at or past it: finished at 0.5 s.
    EXPECT_GE(frames * DT, 0.5 - 2 * DT);
    // A step of 0.1 s is 6.4 frames and ends on a whole one, so it can take 7. Five steps may then
    // need 35 frames instead of 32; the allowance is one frame for each step.
    EXPECT_LE(frames * DT, 0.5 + 5 * DT);
    const auto plays = takePlays();
    // Of the five steps, those that light the sign beep: at 0, 0.2 and 0.4 s.
    ASSERT_EQ(plays.size(), 3u);
    for (const auto& p : plays) {
        EXPECT_EQ(p.name, "sfx_suicide_roboto_bip");
        EXPECT_DOUBLE_EQ(p.volume, 1);
        EXPECT_DOUBLE_EQ(p.pan, 10.0 / 160) << "the sign's x over 160, as the game always had it";
    }
    EXPECT_TRUE(sign->visible());
    run(64);
    EXPECT_TRUE(sign->visible()) << "lit for good";
    EXPECT_TRUE(takePlays().empty());
    m->setPosition(-20, 180);
    // One frame is enough, since a sign in use takes over its thing's place on each frame.
    run(1);
    EXPECT_EQ(sign->y(), 180) << "it follows its thing";
    m->setPosition(10, 180);  // into view
    run(1);
    EXPECT_EQ(onlySign(), sign) << "the thing sees itself on screen during its update";
    run(1);
    EXPECT_EQ(onlySign(), nullptr) << "gone in the frame after";
    // The pointer still works because the sign went back to the pool, whose size stays at one.
    EXPECT_FALSE(sign->visible());
    EXPECT_EQ(master().pool().size(), 1u);
}

TEST_F(Warnings, SlowMotionStretchesTheBlinksAndAPauseHaltsThem) {
    announced(-20, 100);
    run(2);
    const auto* sign = onlySign();
    ASSERT_NE(sign, nullptr);
    // At a tenth of the speed, the half second of blinking takes about 5 s of frames.
    state->setSlowDown(0.1);
    const int frames = untilFinished(*sign);
    EXPECT_GE(frames * DT, 4.5);
    EXPECT_LE(frames * DT, 5.5);

    announced(170, 100);
    run(2);
    // The first sign is still lit at the left edge, so onlySign() would give null here; the newest
    // sign is at the back of the list.
    const auto* second = master().signsInUse().back();
    state->setSlowDown(1);
    key(eng::DeviceEvent::kBack);
    // 100 frames are about 1.6 s, three times what the blinking needs, so an unfinished sign means
    // that the pause holds its clock.
    run(100);
    EXPECT_FALSE(second->finishedBipping());
    key(eng::DeviceEvent::kBack);
    EXPECT_LT(untilFinished(*second), 40);
}

TEST_F(Warnings, AThingInViewBeforeItsBlinksEndKeepsItsSignUntilThen) {
    auto m = announced(-20, 100);
    run(2);
    const auto* sign = onlySign();
    ASSERT_NE(sign, nullptr);
    // Two of the five steps: the thing enters the view while its sign is still blinking.
    runFor(0.2);
    m->setPosition(20, 100);
    run(2);
    EXPECT_EQ(onlySign(), sign) << "the blinks finish first";
    EXPECT_EQ(sign->x(), 10) << "at its thing's last place, snapped to the edge";
    untilFinished(*sign);
    run(1);
    EXPECT_EQ(onlySign(), nullptr);
}

TEST_F(Warnings, AThingKilledBeforeItsSignIsDroppedWithTheLine) {
    auto waiting = announced(80, -50);  // above the screen: no sign yet
    run(2);
    waiting->kill();
    // The waiting list is looked through once a frame, so the death is noticed in the next one.
    run(1);
    EXPECT_EQ(master().numWaiting(), 0u);
    EXPECT_TRUE(master().signsInUse().empty());
    ASSERT_FALSE(log.warnings().empty());
    // rfind from position 0 tests for a prefix; the rest of the line names the classes involved
    // and is left open.
    EXPECT_EQ(log.warnings().back().rfind("WARNING: thing died before being dangerous", 0), 0u)
        << log.warnings().back();

    auto warned = announced(-20, 100);
    run(2);
    ASSERT_NE(onlySign(), nullptr);
    warned->kill();
    run(3);
    EXPECT_NE(onlySign(), nullptr) << "a thing killed while its sign blinks: the blinks go on";
    untilFinished(*onlySign());
    run(1);
    EXPECT_EQ(onlySign(), nullptr);
}

TEST_F(Warnings, SignsArePooledAndTheGameOverScreenRecyclesThemAll) {
    auto a = announced(-20, 100);
    auto b = announced(170, 60);
    run(2);
    auto signs = master().signsInUse();
    ASSERT_EQ(signs.size(), 2u);
    // Taken while both signs exist, so any sign made later would raise the number.
    const std::size_t registered = hud().effects().size();
    for (auto& m : {a, b}) m->setPosition(80, 120);
    // Longer than the half second of blinking; the markers are already in view, so both signs are
    // released once it ends.
    runFor(0.6);
    EXPECT_TRUE(master().signsInUse().empty());
    EXPECT_EQ(master().pool().size(), 2u);
    EXPECT_EQ(hud().effects().size(), registered) << "idle signs stay with the HUD, hidden";

    announced(-20, 30);
    announced(170, 200);
    run(2);
    auto again = master().signsInUse();
    ASSERT_EQ(again.size(), 2u);
    // Either of the two pooled signs may serve either marker, so the order is not checked.
    for (const auto* s : again) EXPECT_TRUE(s == signs[0] || s == signs[1]) << "reused, not made";
    EXPECT_EQ(hud().effects().size(), registered);

    // Ending the game hides signs that are still in use, though their things have not come into
    // view.
    state->beginGameOver();
    runFor(1.6);
    ASSERT_TRUE(hud().isGameOverReady());
    EXPECT_TRUE(master().signsInUse().empty());
    for (const auto* s : again) EXPECT_FALSE(s->visible());
    takePlays();
    announced(-20, 100);
    // A full second, in which a registered marker would have had its sign and its three beeps.
    run(64);
    EXPECT_EQ(master().numWaiting(), 0u) << "registrations after the gameplay mode are ignored";
    EXPECT_TRUE(master().signsInUse().empty());
    EXPECT_TRUE(takePlays().empty());
}

}  // namespace
