/*
 * Draws effects from the shared factories' pools and checks that a used one starts over as if new.
 * A record with position, group, colour or type goes into get or getAs, the effect plays at once,
 * and it returns to its pool by itself when its clip or time is over. The tests follow that by
 * watching numInUse fall to zero. Since a pool may hand out a different free object first, tests
 * about reuse draw repeatedly until the same one comes back. The pools are expected to be fresh in
 * each test.
 */
#include <cstdint>
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/factories/Factories.hpp"
#include "game/utils/FingerTextField.hpp"
#include "game/vfxs/VFXMediumExplosion.hpp"
#include "game/vfxs/VFXPowerHit.hpp"
#include "game/vfxs/VFXScore.hpp"
#include "game/vfxs/VFXTapFeedback.hpp"
#include "tests/game/vfxs/VfxFixture.hpp"

namespace {

using game::Factories;
using game::PoolObjectParams;
using vfxtest::VfxFixture;

// Fills in the position only; each test adds the fields its own effect reads.
PoolObjectParams at(double x, double y) {
    PoolObjectParams r;
    r.x = x;
    r.y = y;
    return r;
}

class PoolVfx : public VfxFixture {};

TEST_F(PoolVfx, ScorePopUpColoursRunFromYellowToRed) {
    struct Case {
        double amount;
        std::uint32_t color;
    };
    // The ramp runs from 50 to 1000 and is flat outside it. 525 is its midpoint, so each channel
    // is halfway and rounded down: red (255 + 244) / 2 gives 0xF9, green (255 + 125) / 2 gives
    // 0xBE and blue (18 + 127) / 2 gives 0x48.
    const Case cases[] = {
        {10, 0xFFFF12}, {50, 0xFFFF12}, {525, 0xF9BE48}, {1000, 0xF47D7F}, {5000, 0xF47D7F}};
    for (const auto& k : cases) {
        auto r = at(80, 100);
        r.amount = k.amount;
        auto score = Factories::vfxScoreFactory->getAs<game::VFXScore>(r);
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->text()->color(), k.color) << k.amount;
        EXPECT_EQ(score->text()->text(), std::to_string(static_cast<int>(k.amount)));
    }
}

TEST_F(PoolVfx, AScorePopUpReturnsToItsPoolAfterOneSecondOfGameTime) {
    auto r = at(80, 100);
    r.amount = 100;
    auto score = Factories::vfxScoreFactory->getAs<game::VFXScore>(r);
    EXPECT_EQ(score->text()->scaleX(), 0) << "hidden until its first update";
    run(1);
    EXPECT_NEAR(score->text()->scaleX(), 1, 0.01);
    state->pause(false);
    runFor(3);
    // The pop-up lasts one second, so after three paused seconds it would be back in the pool if
    // it ran on real time.
    EXPECT_EQ(Factories::vfxScoreFactory->objectPool()->numInUse(), 1u) << "a pause holds it";
    state->unpause();
    setSlowDown(0.5);
    const int n = runWhile([&] { return Factories::vfxScoreFactory->objectPool()->numInUse() > 0; });
    // The frame run before the pause is added to the count. It passed at full speed but is counted
    // at half, an error of half a frame that the tolerance covers.
    EXPECT_NEAR((n + 1) * DT * 0.5, 1.0, DT) << "one second of slowed game time";
    EXPECT_FALSE(score->visible());
}

TEST_F(PoolVfx, EachExplosionDrawPlaysItsSoundOncePannedByWhereItIs) {
    struct Case {
        double x;
        double pan;
    };
    // The view is 160 px wide and pan is x / 160 * 2 - 1, so the edges give -1 and 1, and x = 40
    // gives -0.5.
    for (const auto& k : {Case{0, -1}, Case{160, 1}, Case{40, -0.5}}) {
        auto r = at(k.x, 100);
        r.group = 11;
        auto e = Factories::vfxExplosionFactory->getAs<game::VFXMediumExplosion>(r);
        EXPECT_EQ(e->group(), 11);
        auto plays = takePlays();
        ASSERT_EQ(plays.size(), 1u) << k.x;
        EXPECT_EQ(plays[0].name, "sfx_vfx_medium_explosion");
        EXPECT_DOUBLE_EQ(plays[0].pan, k.pan);
    }
}

TEST_F(PoolVfx, AnExplosionEndsOnItsLastFrameAndStartsAfreshWhenDrawnAgain) {
    auto& pool = *Factories::vfxExplosionFactory->objectPool();
    auto e = Factories::vfxExplosionFactory->getAs<game::VFXMediumExplosion>(at(50, 50));
    const int n = runWhile([&] { return pool.numInUse() > 0; });
    // 8 frames at 20 fps on the game clock.
    EXPECT_GE(n * DT, 7.0 / 20);
    // The explosion is over on reaching its eighth frame, seven steps or 0.35 s after the start,
    // with up to two game frames of rounding.
    EXPECT_LE(n * DT, 7.0 / 20 + 2 * DT);
    // Drops the sound of the first draw, so that the count below can equal the number of draws
    // made in the loop.
    takePlays();
    std::shared_ptr<game::VFXMediumExplosion> again;
    int draws = 0;
    // Other free explosions may be handed out before this one, so drawing goes on until it
    // returns. The limit keeps the loop finite if it does not.
    for (; draws < 4 && again != e; ++draws)
        again = Factories::vfxExplosionFactory->getAs<game::VFXMediumExplosion>(at(60, 60));
    ASSERT_EQ(again, e) << "the pool hands the same effect out again";
    EXPECT_EQ(e->mc()->currentFrame(), 0u);
    EXPECT_TRUE(e->visible());
    EXPECT_EQ(e->x(), 60);
    EXPECT_EQ(countPlays("sfx_vfx_medium_explosion"), draws) << "play ran on each draw";
    run(1);
    EXPECT_TRUE(e->visible());
    EXPECT_EQ(e->mc()->x(), 60) << "the view follows the new record";
}

// Three explosions are made ahead. With no frame run between the draws none can come back, so the
// fourth must be created, and it stays in the pool afterwards.
TEST_F(PoolVfx, FourExplosionsInOneFrameGrowAFreshPoolByOne) {
    auto& pool = *Factories::vfxExplosionFactory->objectPool();
    EXPECT_EQ(pool.numCreated(), 3u);
    for (int i = 0; i < 4; ++i) Factories::vfxExplosionFactory->get(at(10.0 * i, 10));
    EXPECT_EQ(pool.numCreated(), 4u);
    runFor(1);
    EXPECT_EQ(pool.numFree(), 4u);
}

TEST_F(PoolVfx, EachTapMarkDrawShakesTheScreenAndTheMarkGrowsAndFades) {
    auto r = at(80, 120);
    r.color = 0xFF1212;
    r.group = 12;
    auto tap = Factories::vfxTapFeedbackFactory->getAs<game::VFXTapFeedback>(r);
    EXPECT_EQ(tap->color(), 0xFF1212u);
    EXPECT_EQ(tap->group(), 12);
    EXPECT_DOUBLE_EQ(state->shakeForce(), 1.5);
    EXPECT_GE(state->shakeTime(), 1);
    // Drawn again before a frame has run, so the first shake is still at full force: 1.5 + 1.5 =
    // 3.
    Factories::vfxTapFeedbackFactory->get(r);
    EXPECT_NEAR(state->shakeForce(), 3, 1e-9) << "forces add up";
    run(6);
    // The mark grows by 0.2 and loses 0.2 alpha per second of game time, both measured here over
    // six frames.
    EXPECT_NEAR(tap->mc()->scaleX(), 1 + 0.2 * 6 * DT, 1e-9);
    EXPECT_NEAR(tap->mc()->alpha(), 0.8 - 0.2 * 6 * DT, 1e-6);
    // 8 frames at 40 fps.
    const int n = runWhile([&] { return Factories::vfxTapFeedbackFactory->objectPool()->numInUse() > 0; });
    // Eight frames take seven steps at 40 fps, 0.175 s. The six frames already run count towards
    // it.
    EXPECT_LE((n + 6) * DT, 7.0 / 40 + 3 * DT);
    auto again = Factories::vfxTapFeedbackFactory->getAs<game::VFXTapFeedback>(r);
    // Scale, alpha and frame were all changed by the play before, so each draw has to set them
    // back or a reused mark would start large and faint.
    EXPECT_EQ(again->mc()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(again->mc()->alpha(), 0.8);
    EXPECT_EQ(again->mc()->currentFrame(), 0u);
}

// A mark keeps one clip for each type it has shown and swaps the one on the layer when the type
// changes. Reuse thus costs a new clip only the first time a type is asked for.
TEST_F(PoolVfx, AHitMarkBuildsEachTypesClipOnceAndSwitchesBetweenThem) {
    auto r = at(40, 40);
    r.imageType = game::VFXPowerHit::IMG_SHOCK;
    r.color = 0xFEFECC;
    auto hit = Factories::vfxHitFactory->getAs<game::VFXPowerHit>(r);
    // Kept to recognise this very clip later, when the mark has switched to another type and back.
    const auto shock = hit->mc();
    EXPECT_EQ(hit->view(), shock);
    EXPECT_EQ(shock->tint(), 0xFEFECCu);
    EXPECT_EQ(hit->group(), 12);
    runWhile([&] { return Factories::vfxHitFactory->objectPool()->numInUse() > 0; });

    // Drain the other made-ahead marks so the same one comes back.
    std::shared_ptr<game::VFXPowerHit> again;
    r.imageType = game::VFXPowerHit::IMG_CUT;
    r.color = 0xDDFFDD;
    for (int i = 0; i < 3 && again != hit; ++i) again = Factories::vfxHitFactory->getAs<game::VFXPowerHit>(r);
    ASSERT_EQ(again, hit);
    // One clip for the shock type and one for the cut type; types not yet asked for have not been
    // built.
    EXPECT_EQ(hit->clipsBuilt(), 2);
    EXPECT_NE(hit->mc(), shock);
    EXPECT_EQ(hit->view(), hit->mc());
    EXPECT_EQ(hit->mc()->tint(), 0xDDFFDDu);
    EXPECT_EQ(shock->parent(), nullptr) << "the old clip leaves the layer";
    EXPECT_EQ(hit->mc()->parent(), &state->layer(12));
    r.imageType = game::VFXPowerHit::IMG_SHOCK;
    // All marks must be back first. Three draws then use up the three made-ahead marks, so this
    // one is among them without having to be searched for.
    runWhile([&] { return Factories::vfxHitFactory->objectPool()->numInUse() > 0; });
    for (int i = 0; i < 3; ++i) Factories::vfxHitFactory->get(r);
    EXPECT_EQ(hit->clipsBuilt(), 2);
    EXPECT_EQ(hit->mc(), shock) << "kept for later draws";
}

}  // namespace
