/*
 * The life of a basic effect is pinned down here, from being made idle, through play, stop and
 * die, to leaving the state. Two helpers build an effect with only particles or only a clip, since
 * the two end differently: particles by a timer that allows for those still flying, a clip by
 * reaching its last frame. Leaving the view also ends a running effect. Most checks ask whether
 * the effect is still in the state and count the updates until it is not.
 */
#include <cmath>
#include <memory>

#include "engine/anim/Clock.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/vfxs/VFX.hpp"
#include "game/vfxs/VFXOneTimeClip.hpp"
#include "game/vfxs/VFXWorld.hpp"
#include "tests/game/vfxs/VfxFixture.hpp"

namespace {

using game::VFX;
using game::VFXWorld;
using vfxtest::VfxFixture;

class VfxBase : public VfxFixture {
  protected:
    // A particle effect of the charging configuration, in a group.
    std::shared_ptr<VFX> particles(unsigned group = 6, double emission = VFX::INFINITE) {
        // The effect comes back idle, so a test has to call play() before anything is emitted.
        // With the default emission it then runs until it is told to die.
        auto ps = VFXWorld::particleSystem("basic_particle", "ps_charging");
        auto e = VFX::make<VFX>(ps, nullptr, group, emission);
        e->setPosition(80, 120);
        return e;
    }
    // A clip effect of the explosion frames (8 frames at 20 fps).
    std::shared_ptr<VFX> clipEffect(bool loop) {
        // No group is given, so the clip lands in the default one, layer 6.
        auto e = VFX::make<VFX>(nullptr, VFXWorld::clip("img_vfx_medium_explosion", 20, loop));
        e->setPosition(80, 120);
        return e;
    }
};

TEST_F(VfxBase, ANewEffectShowsAndEmitsNothingUntilPlayedAndIsNeverRemovedWhileStopped) {
    // Without a gameplay state an effect is made empty, and the checks below would mean nothing.
    ASSERT_NE(game::FingerState::state(), nullptr);
    auto p = particles();
    auto c = clipEffect(false);
    c->setPosition(-500, -500);  // far off the view: a running effect would go at once
    run(200);
    EXPECT_EQ(p->particleSystem()->numParticles(), 0u);
    EXPECT_FALSE(c->clip()->visible());
    EXPECT_EQ(c->clip()->currentFrame(), 0u);
    EXPECT_TRUE(inState(*p));
    EXPECT_TRUE(inState(*c));

    p->play();
    run(10);
    EXPECT_GT(p->particleSystem()->numParticles(), 0u);
}

TEST_F(VfxBase, AnEndlessParticleEffectLastsUntilDieThenUntilItsParticlesHaveLived) {
    auto p = particles();
    p->play();
    runFor(30);
    EXPECT_TRUE(inState(*p));
    p->die();
    // The longest a particle can live, so the effect outlasts one emitted just before die().
    const double life = p->particleSystem()->lifespan() + p->particleSystem()->lifespanVariance();  // 0.8 s
    const int n = runWhile([&] { return inState(*p); });
    EXPECT_NEAR(n * DT, life, DT);
    EXPECT_EQ(p->particleSystem()->parent(), nullptr) << "destroy takes the system out of its layer";
    // The clock has to let go of the system as well, or it would go on advancing it after the
    // effect has ended.
    EXPECT_FALSE(VFXWorld::gameClock().contains(p->particleSystem().get()));
}

TEST_F(VfxBase, AClipOnlyEffectEndsOnItsLastFrameOrAfterDieWhenLooping) {
    auto once = clipEffect(false);
    once->play();
    // 8 frames at 20 fps: the last frame comes 7 / 20 s after the start; the clock runs after the objects,
    // so the update that sees it is the next one.
    const int n = runWhile([&] { return inState(*once); });
    EXPECT_GE(n * DT, 7.0 / 20);
    EXPECT_LE(n * DT, 7.0 / 20 + 2 * DT);

    auto looping = clipEffect(true);
    looping->play();
    runFor(2);
    EXPECT_TRUE(inState(*looping));
    runFor(0.1);  // two frames into a cycle
    // Read from the clip, not assumed: at frame 2 there are (7 - 2) / 20 = 0.25 s left in the
    // cycle.
    const std::size_t at = looping->clip()->currentFrame();
    looping->die();
    const int m = runWhile([&] { return inState(*looping); });
    EXPECT_NEAR(m * DT, (7.0 - static_cast<double>(at)) / 20, 2 * DT) << "plays on to the end of its cycle";
}

TEST_F(VfxBase, ARunningEffectMoreThanFiftyPixelsBeyondTheViewIsRemoved) {
    struct Case {
        double x, y;
        bool stays;
    };
    // The limits lie 50 px outside a view of 160 x 240, so 210 and 290 are the far ones. Exactly
    // 50 px out still stays; only beyond that is the effect removed.
    const Case cases[] = {
        {-50, 120, true}, {-50.5, 120, false}, {210, 120, true}, {210.5, 120, false},
        {80, -50, true},  {80, -51, false},    {80, 290, true},  {80, 291, false},
    };
    for (const auto& k : cases) {
        auto p = particles();
        p->play();
        p->setPosition(k.x, k.y);
        run(1);
        EXPECT_EQ(inState(*p), k.stays) << k.x << ", " << k.y;
        // These effects are endless, so one that stayed is told to die and does not run on through
        // all the later cases.
        p->die();
        p->enableKill = false;
    }
    auto kept = particles();
    kept->play();
    kept->enableKill = false;
    kept->setPosition(-300, 0);
    run(5);
    EXPECT_TRUE(inState(*kept)) << "enableKill off keeps it";
}

// Glows and trails are stopped by their owners and told to die when the owner ends: they must not pile up.
TEST_F(VfxBase, AStoppedEffectToldToDieGoesOnceItsLastParticlesHaveDied) {
    auto p = particles();
    p->play();
    runFor(0.5);
    p->stop();
    runFor(0.2);
    p->die();
    // A stopped effect runs no timer, so die() has to set it going again with emission off;
    // otherwise it would stay in the state for good.
    run(1);
    EXPECT_TRUE(inState(*p)) << "the particles already out fly on";
    EXPECT_FALSE(p->isPaused());
    EXPECT_FALSE(p->particleSystem()->isEmitting());
    const int n = runWhile([&] { return inState(*p); });
    // The 0.8 s count from die(), not from the stop 0.2 s earlier. The added 1 is the update run
    // just after die().
    EXPECT_NEAR((n + 1) * DT, 0.8, 2 * DT);

    auto c = clipEffect(true);
    c->die();
    run(2);
    EXPECT_FALSE(inState(*c));
    EXPECT_FALSE(c->clip()->visible()) << "never shown again";
}

TEST_F(VfxBase, PlayAfterStopEmitsForAFullEmissionDurationAgain) {
    auto p = particles(6, 0.5);
    p->play();
    runFor(0.3);
    p->stop();
    // Longer than the effect's full 1.3 s, so a timer still running while stopped would have
    // removed it.
    runFor(2);
    EXPECT_TRUE(inState(*p)) << "stopped, no timer runs";
    p->play();
    EXPECT_DOUBLE_EQ(p->finishTimer(), 0.5 + 0.8);
    // Were the 0.3 s emitted before the stop deducted, emission would end after 0.2 s and the next
    // check would fail.
    runFor(0.45);
    EXPECT_TRUE(p->particleSystem()->isEmitting());
    const int n = runWhile([&] { return inState(*p); });
    // 29 is the number of updates in the 0.45 s already run since play().
    EXPECT_NEAR((n + 29) * DT, 1.3, 2 * DT);
}

TEST_F(VfxBase, ChangingTheGroupMovesTheViewButNotTheParticlesAndGroupsAbove12DrawNoParticles) {
    auto c = clipEffect(true);
    EXPECT_EQ(c->clip()->parent(), &state->layer(6));
    c->setGroup(9);
    EXPECT_EQ(c->clip()->parent(), &state->layer(9));

    auto p = particles(4);
    EXPECT_EQ(p->particleSystem()->parent(), state->particleLayer(1));
    // The particle system keeps the layer chosen when the effect was made. Only the view follows
    // the new group, so particleGroup() still gives 4.
    p->setGroup(11);
    EXPECT_EQ(p->particleSystem()->parent(), state->particleLayer(1));
    EXPECT_EQ(p->particleGroup(), 4u);

    auto hidden = particles(13);
    EXPECT_EQ(hidden->particleSystem()->parent(), nullptr);
}

TEST_F(VfxBase, WithAParticleSystemThePositionIsTheEmitterAndScreenPositionFollowsTheCamera) {
    auto p = particles();
    p->setPosition(33, 44);
    EXPECT_EQ(p->particleSystem()->emitterX(), 33);
    EXPECT_EQ(p->particleSystem()->emitterY(), 44);
    moveCamera(10, -100);
    run(1);
    // Screen position is world position minus camera: 33 - 10 = 23 and 44 + 100 = 144. Setting it
    // works the other way round, so screen 0 gives a y of -100.
    EXPECT_DOUBLE_EQ(p->screenX(), 23);
    EXPECT_DOUBLE_EQ(p->screenY(), 144);
    p->setScreenY(0);
    EXPECT_DOUBLE_EQ(p->y(), -100);
}

// The game clock drives the clip and the slowed frame time drives the timers: half speed doubles the life,
// a pause holds both.
TEST_F(VfxBase, AnEffectLivesInGameTimeSlowedAndPaused) {
    setSlowDown(0.5);
    run(1);
    auto slowed = clipEffect(false);
    slowed->play();
    const int n = runWhile([&] { return inState(*slowed); });
    EXPECT_NEAR(n * DT, 2 * 7.0 / 20, 2 * DT);

    setSlowDown(1);
    // 0.2 s of emission and 0.8 s of particle life make 1 s in all: the 5 s of pause would be more
    // than enough to end it, and so are the 2 s after it.
    auto paused = particles(6, 0.2);
    paused->play();
    run(2);
    state->pause(false);
    const std::size_t living = paused->particleSystem()->numParticles();
    runFor(5);
    EXPECT_TRUE(inState(*paused));
    EXPECT_EQ(paused->particleSystem()->numParticles(), living) << "particles stand still in a pause";
    state->unpause();
    runFor(2);
    EXPECT_FALSE(inState(*paused));
}

TEST_F(VfxBase, WithoutAGameplayStateAnEffectIsAnEmptyObject) {
    engine.setState(std::make_shared<game::App>());
    // Both steps are needed: the engine drops the state above and the test drops its own pointer
    // here. While either holds it, effects still find a gameplay state.
    state.reset();  // the state is gone, and with it the gameplay
    auto e = VFX::make<game::VFXOneTimeClip>(
        game::VFXOneTimeClip::Settings{.x = 10, .y = 10, .clipName = "img_lava_splash", .renderGroup = 6});
    EXPECT_FALSE(e->built());
    EXPECT_EQ(e->clip(), nullptr);
    // Calls on an empty effect have to do nothing, so owners need not ask whether it was built.
    e->play();
    e->update(1);
    EXPECT_FALSE(e->killed());
}

TEST_F(VfxBase, AStateThatWasLeftRefusesEffectsWithAWarning) {
    engine.setState(std::make_shared<game::App>());  // left, but kept by the test: still the state
    // Cleared after the switch of state, so the last line can only come from making the effect.
    log.lines.clear();
    auto e = VFX::make<game::VFXOneTimeClip>(
        game::VFXOneTimeClip::Settings{.x = 10, .y = 10, .clipName = "img_lava_splash", .renderGroup = 6});
    ASSERT_FALSE(log.lines.empty());
    // rfind from position 0 matches only at the start, so whatever follows the prefix is free to
    // change.
    EXPECT_EQ(log.lines.back().rfind("WARNING: problem on adding object in not enabled state", 0), 0u);
}

}  // namespace
