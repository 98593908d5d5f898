/*
 * Timed effects are played update by update here, and their order and length are checked from
 * outside: by draws from the explosion pool, by the screen flashes and sounds the fixture records,
 * and by whether the effect is still in the state. Draws are compared with a count read earlier in
 * the same test, so what was drawn before does not matter. Times are updates multiplied by DT, and
 * tolerances are a few DT because an event is only seen once its update has ended.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/display/Sprite.hpp"
#include "game/factories/Factories.hpp"
#include "game/vfxs/VFXBossDeath.hpp"
#include "game/vfxs/VFXCircleLightParty.hpp"
#include "game/vfxs/VFXDramaticExplosion.hpp"
#include "game/vfxs/VFXMediumExplosion.hpp"
#include "game/vfxs/VFXPillarOfLight.hpp"
#include "tests/game/vfxs/VfxFixture.hpp"

namespace {

using game::Factories;
using game::VFX;
using vfxtest::VfxFixture;

// A stand-in boss: a plain object of the state at a fixed point.
std::shared_ptr<eng::GameObject> makeBoss(game::FingerState& state, double x, double y) {
    // The boss joins the state like any other object, and the returned pointer lets a test kill it
    // later to see what its effects do.
    auto boss = std::make_shared<eng::GameObject>("boss");
    boss->setPosition(x, y);
    state.add(boss);
    return boss;
}

class Sequences : public VfxFixture {
  protected:
    // A running total of draws, not of explosions alive, so one that has already ended still
    // counts.
    std::size_t explosionDraws() const { return Factories::vfxExplosionFactory->objectPool()->numDraws(); }
    std::size_t flashCount() const { return shown.flashes.size(); }
    int liveLightParties() const {
        int n = 0;
        state->forEach<game::VFXCircleLightParty>([&](auto&) { ++n; });
        return n;
    }
};

// The timeline is 1 s of shock, 3 s of lights, 1 s of pause, then explosions from 5 s to the end
// at 9 s. The end comes a second later than the delay of 8 because the pause is added to it;
// without lights or pause the length equals the delay.
TEST_F(Sequences, TheBossDeathShowRunsShockLightsPauseAndExplosionsInOrder) {
    auto boss = makeBoss(*state, 80, 100);
    auto show = game::VFXBossDeath::make(boss, {.leftX = 60, .topY = 90, .width = 40, .height = 20});
    EXPECT_TRUE(inState(*show)) << "made playing";
    EXPECT_DOUBLE_EQ(show->delay(), 8);
    ASSERT_EQ(flashCount(), 1u);
    EXPECT_EQ(shown.flashes[0].color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(shown.flashes[0].seconds, 0.3334);
    auto plays = takePlays();
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().name, "sfx_vfx_medium_explosion");
    EXPECT_DOUBLE_EQ(plays.back().volume, 1.2);

    int died = 0;
    long diedAtFrame = -1;
    // A counter instead of a flag, so a second dispatch would fail the test too. The callback
    // refers to locals of this test, so the show has to end before the test returns.
    show->signalOnDie.add([&] {
        ++died;
        diedAtFrame = frames;
        EXPECT_FALSE(show->killed()) << "dispatched before the kill flag";
    });
    // Phase log: the frame (time) the light show begins, the first explosion, the end.
    double lightsAt = -1, firstExplosionAt = -1;
    std::vector<double> explosionTimes;
    std::size_t drawsBefore = explosionDraws();
    // The condition doubles as a probe: it is evaluated as the show runs, notes the first time
    // lights are seen and each new draw, and keeps the run going while the show is in the state.
    // The result is the number of updates the show lasted.
    const int n = runWhile([&] {
        if (lightsAt < 0 && liveLightParties() > 0) lightsAt = frames * DT;
        if (explosionDraws() > drawsBefore) {
            EXPECT_EQ(explosionDraws(), drawsBefore + 1) << "at most one explosion per update";
            explosionTimes.push_back(frames * DT);
            drawsBefore = explosionDraws();
        }
        return inState(*show);
    });
    ASSERT_FALSE(explosionTimes.empty());
    firstExplosionAt = explosionTimes.front();
    EXPECT_NEAR(lightsAt, 1, 2 * DT);
    EXPECT_NEAR(firstExplosionAt, 1 + 3 + 1, 3 * DT) << "a second of pause after the light show";
    // The waits shrink as the show goes on: 0.4 s, then 0.36 s, which is nine tenths of it.
    EXPECT_NEAR(explosionTimes[1] - explosionTimes[0], 0.4, 2 * DT);
    EXPECT_NEAR(explosionTimes[2] - explosionTimes[1], 0.36, 2 * DT);
    EXPECT_NEAR(n * DT, 9, 4 * DT);
    EXPECT_EQ(died, 1);
    // One flash from the start and one from the end, so the last entry is the closing one.
    ASSERT_GE(flashCount(), 2u);
    EXPECT_EQ(shown.flashes.back().color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(shown.flashes.back().seconds, 0.8);
    EXPECT_EQ(shown.flashes.back().frame, diedAtFrame) << "the white flash comes in the same update";
    // Only explosions still alive at the end can be checked. The box runs from 60 to 60 + 40 = 100
    // across and from 90 to 90 + 20 = 110 down, edges included.
    state->forEach<game::VFXMediumExplosion>([&](game::VFXMediumExplosion& e) {
        EXPECT_EQ(e.group(), 11);
        EXPECT_GE(e.x(), 60);
        EXPECT_LE(e.x(), 100);
        EXPECT_GE(e.y(), 90);
        EXPECT_LE(e.y(), 110);
    });
}

TEST_F(Sequences, WithoutTheLightShowTheExplosionsFollowTheShockAtOnceAndNoFlashEnds) {
    auto boss = makeBoss(*state, 80, 100);
    auto show = game::VFXBossDeath::make(
        boss, {.leftX = 60, .topY = 90, .width = 40, .height = 20, .lightShow = false, .flashScreen = false});
    // The 3 s of lights are gone from the delay: 8 - 3 = 5.
    EXPECT_DOUBLE_EQ(show->delay(), 5);
    // Read after the show is made, so a flash at its start would not be taken for one at its end.
    const std::size_t flashesAtStart = flashCount();
    double firstExplosionAt = -1;
    const std::size_t draws = explosionDraws();
    const int n = runWhile([&] {
        if (firstExplosionAt < 0 && explosionDraws() > draws) firstExplosionAt = frames * DT;
        return inState(*show);
    });
    EXPECT_EQ(liveLightParties(), 0);
    EXPECT_NEAR(firstExplosionAt, 1 + DT, 2 * DT) << "the update after the shock";
    EXPECT_NEAR(n * DT, 5, 3 * DT);
    EXPECT_EQ(flashCount(), flashesAtStart);
}

TEST_F(Sequences, TheBossDeathShowSlowsWithTheGameAndStandsStillInAPause) {
    auto boss = makeBoss(*state, 80, 100);
    auto show = game::VFXBossDeath::make(
        boss, {.leftX = 60, .topY = 90, .width = 40, .height = 20, .lightShow = false});
    state->pause(false);
    // Four times the show's whole length, so a timer that ran on in the pause would have ended it.
    runFor(20);
    EXPECT_TRUE(inState(*show));
    EXPECT_DOUBLE_EQ(show->delay(), 5);
    state->unpause();
    setSlowDown(0.5);
    const int n = runWhile([&] { return inState(*show); });
    // At half speed the 5 s of game time take about 10 s of updates.
    EXPECT_NEAR(n * DT * 0.5, 5, 3 * DT);
}

TEST_F(Sequences, AnExplosionBurstFallsFasterAndClosesWithAFlashAndAShake) {
    const std::size_t draws = explosionDraws();
    auto burst =
        game::VFXDramaticExplosion::make({.x = 20, .y = 30, .width = 40, .height = 10, .duration = 0.5});
    ASSERT_EQ(flashCount(), 1u);
    // The opening and closing colours differ by one in the last digit, which tells the two flashes
    // apart in the checks.
    EXPECT_EQ(shown.flashes[0].color, 0xFFEFDEu);
    EXPECT_DOUBLE_EQ(shown.flashes[0].seconds, 0.1);
    run(1);
    EXPECT_EQ(explosionDraws(), draws + 1) << "the first falls in the first update";
    int n = 1;
    // The count starts at 1 for the update already run, and the limit stops the loop if the burst
    // never ends.
    while (inState(*burst) && n < 1000) {
        run(1);
        ++n;
    }
    EXPECT_NEAR(n * DT, 0.5, 2 * DT);
    EXPECT_EQ(shown.flashes.back().color, 0xFFEFDDu);
    EXPECT_DOUBLE_EQ(shown.flashes.back().seconds, 0.25);
    EXPECT_GE(state->shakeTime(), 0.9);
    // The burst's own count has to match the pool's, so each explosion it reports was really
    // drawn.
    EXPECT_EQ(burst->explosions(), static_cast<int>(explosionDraws() - draws));
}

TEST_F(Sequences, ALongUpdateOfAnExplosionBurstDrawsEveryExplosionThatFellDue) {
    const std::size_t draws = explosionDraws();
    game::VFXDramaticExplosion::make({.x = 20, .y = 30, .width = 40, .height = 10, .duration = 0.5});
    // One update of 0.25 s leaves 0.25 of the 0.5 s. Each threshold is three quarters of the one
    // before, so three are passed at once; a burst limited to one explosion per update would draw
    // only one.
    run(1, 0.25);
    // Thresholds 0.5, 0.375 and 0.28125 lie above the 0.25 s left; 0.2109 does not.
    EXPECT_EQ(explosionDraws(), draws + 3);
}

// With a multiplier of 1 the next threshold is 0.2 * 1.0 = 0.2 again, so multiplying alone never
// brings it down towards zero. The limit of 100 updates turns a burst that does not end into a
// failed check.
TEST_F(Sequences, ABurstWithAMultiplierOfOneOrMoreStillEnds) {
    auto burst = game::VFXDramaticExplosion::make(
        {.x = 0, .y = 0, .width = 10, .height = 10, .duration = 0.2, .multiplier = 1.0});
    const int n = runWhile([&] { return inState(*burst); }, 100);
    EXPECT_LT(n, 100);
}

TEST_F(Sequences, ALightShowMakesABeamAtEachIntervalTurningFurtherEachTime) {
    auto boss = makeBoss(*state, 80, 100);
    auto party = game::VFXCircleLightParty::make(boss, 0.3, 3);
    run(1);
    EXPECT_EQ(party->beams(), 1) << "the first comes in the first update";
    auto first = state->first<game::VFXPillarOfLight>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x(), 80);
    EXPECT_EQ(first->y(), 100);
    // The turn is on the beam's first child, not on the effect itself.
    const double angle = first->container()->getChildAt(0)->rotation();
    EXPECT_GE(angle, 20);
    EXPECT_LT(angle, 25);
    runWhile([&] { return inState(*party); });
    // 3 s at 0.3 s apart gives 10 beams, and the one made in the first update can bring it to 11.
    EXPECT_GE(party->beams(), 10);
    EXPECT_LE(party->beams(), 11);
}

TEST_F(Sequences, ABeamStartsItsDistanceAwayAndFadesOnceItsMasterIsGone) {
    auto boss = makeBoss(*state, 80, 100);
    auto beam = VFX::make<game::VFXPillarOfLight>(
        game::VFXPillarOfLight::Settings{.x = 80, .y = 100, .angle = 0, .master = boss, .distance = 10});
    // Checked before play() is called: making the beam is enough to start its sound.
    EXPECT_EQ(countPlays("sfx_pillar_of_light"), 1);
    beam->play();
    EXPECT_EQ(beam->group(), 11);
    ASSERT_EQ(beam->container()->numChildren(), 2u);
    auto* normal = beam->container()->getChildAt(0).get();
    EXPECT_DOUBLE_EQ(normal->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(beam->container()->getChildAt(1)->alpha(), 0.4);
    EXPECT_EQ(normal->blendMode(), eng::BlendMode::Add);
    // Measured in the container's own space, so the effect's position of 80, 100 does not enter
    // into it.
    const auto box = normal->bounds(beam->container().get());
    EXPECT_DOUBLE_EQ(box.y, 10) << "a gap of 10 px between the effect and the beam (straight down)";
    moveCamera(0, -1000);  // far away: a beam never leaves by the view
    runFor(3);
    EXPECT_TRUE(inState(*beam));
    boss->kill();
    const int n = runWhile([&] { return inState(*beam); });
    // Counted from the boss's death: 0.5 + 0.5 / 3 is about 0.67 s. The 3 s run before it shows
    // that the beam does not end by itself in that time.
    EXPECT_NEAR(n * DT, 0.5 + 0.5 / 3, 3 * DT);
}

}  // namespace
