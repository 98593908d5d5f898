/*
 * Steps single effects through game frames and checks how they start, sound, move and leave the
 * state. A test makes an effect, plays it, advances time with run, runFor or runWhile, and asks
 * inState whether it is still there. runWhile returns the number of frames it ran, which times DT
 * gives a lifetime to compare with the clip or particle settings. Sounds are read from the
 * fixture's record of plays, which takePlays empties. The effects fall into two kinds: those that
 * end by themselves, and those that stay until die is called, their owner goes or the view leaves
 * them.
 */
#include <cmath>
#include <memory>
#include <set>

#include "engine/audio/SoundInstance.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/vfxs/BackgroundVFX.hpp"
#include "game/vfxs/VFXButtonCharging.hpp"
#include "game/vfxs/VFXFingerHurt.hpp"
#include "game/vfxs/VFXFingerMoveGround.hpp"
#include "game/vfxs/VFXFingerMoveWater.hpp"
#include "game/vfxs/VFXFingerTrail.hpp"
#include "game/vfxs/VFXLaserCharging.hpp"
#include "game/vfxs/VFXLavaSplash.hpp"
#include "game/vfxs/VFXOneTimeClip.hpp"
#include "game/vfxs/VFXStandardCharging.hpp"
#include "game/vfxs/VFXTsunamiSplash.hpp"
#include "game/vfxs/VFXYellowThunder.hpp"
#include "tests/game/vfxs/VfxFixture.hpp"

namespace {

using game::VFX;
using vfxtest::VfxFixture;

class Catalogue : public VfxFixture {};

// The sound field decides what play does: while it holds a sound, play goes on with that one, and
// once stop has cleared it, play starts another. die silences the sound but leaves the field set,
// unlike stop.
TEST_F(Catalogue, TrailsStartAFreshSoundAfterAStopAndResumeTheHeldOneOtherwise) {
    auto ground = VFX::make<game::VFXFingerMoveGround>();
    EXPECT_EQ(ground->group(), 6);
    ground->play();
    // A copy of the pointer is kept so that the old sound can still be asked whether it plays
    // after stop has cleared the effect's own field.
    auto first = ground->soundInstance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "sfx_finger_move_ground");
    ground->play();
    EXPECT_EQ(ground->soundInstance, first) << "played twice: the held sound goes on";
    ground->stop();
    EXPECT_EQ(ground->soundInstance, nullptr);
    EXPECT_FALSE(first->isPlaying());
    ground->play();
    ASSERT_NE(ground->soundInstance, nullptr);
    EXPECT_NE(ground->soundInstance, first);
    auto held = ground->soundInstance;
    ground->die();
    EXPECT_EQ(ground->soundInstance, held) << "die stops the sound and keeps it";
    EXPECT_FALSE(held->isPlaying());

    auto water = VFX::make<game::VFXFingerMoveWater>();
    EXPECT_EQ(water->group(), 7);
    water->play();
    EXPECT_EQ(water->soundInstance->name(), "sfx_finger_move_water");
    // The group and the particle layer are separate settings: the effect reports group 7 while its
    // particles hang in particle layer 2.
    EXPECT_EQ(water->particleSystem()->parent(), state->particleLayer(2));
}

// The trail is a handle around an ordinary movement effect. It passes position, play and stop on
// to that effect, and ends it when the trail itself dies or is released.
TEST_F(Catalogue, TheAvatarsTrailDrawsTheDustWithOneSoundAndGoesWithTheAvatar) {
    auto trail = game::VFXFingerTrail::make(false);
    auto effect = trail->effect();
    EXPECT_EQ(effect->className(), "VFXFingerMoveGround");
    EXPECT_FALSE(effect->enableKill) << "it survives off the view and between uses";
    trail->play();
    // With a view 160 px wide, x = 300 is well outside it. The effect still being there a second
    // later shows that enableKill = false holds off removal by the view.
    trail->setPosition(300, 300);
    EXPECT_EQ(effect->particleSystem()->emitterX(), 300);
    EXPECT_EQ(countPlays("sfx_finger_move_ground"), 1) << "the trail holds the one looping sound";
    ASSERT_NE(trail->soundInstance(), nullptr);
    runFor(1);
    EXPECT_TRUE(inState(*effect));
    // Stopping only pauses the effect, so the same one can be used for the next movement; die is
    // what takes it out of the state.
    trail->stop();
    EXPECT_TRUE(effect->isPaused());
    trail->die();
    runFor(1);
    EXPECT_FALSE(inState(*effect));

    auto dropped = game::VFXFingerTrail::make(true);
    // Holding the effect separately lets the test look it up after the trail that made it has been
    // destroyed.
    auto water = dropped->effect();
    EXPECT_EQ(water->group(), 7);
    dropped.reset();
    runFor(1);
    EXPECT_FALSE(inState(*water)) << "a trail let go of takes its effect with it";
}

TEST_F(Catalogue, TheLaserGlowIsSilentAndTheButtonGlowSoundsWhileHeld) {
    auto laser = VFX::make<game::VFXLaserCharging>(8);
    laser->play();
    EXPECT_EQ(laser->soundInstance, nullptr);
    // Particle colours are stored as fractions from 0 to 1, so the byte 0xC1 is expected as 193 /
    // 255, about 0.757.
    EXPECT_NEAR(laser->particleSystem()->startColor().r, 0xC1 / 255.0, 1e-9);
    EXPECT_EQ(laser->particleSystem()->parent(), state->particleLayer(2));

    auto button = VFX::make<game::VFXButtonCharging>(4, 0xFF1212, 0xFF1212);
    button->play();
    ASSERT_NE(button->soundInstance, nullptr);
    EXPECT_EQ(button->soundInstance->name(), "sfx_button_charging");
    EXPECT_NEAR(button->particleSystem()->finishColor().g, 0x12 / 255.0, 1e-9);
    button->stop();
    EXPECT_EQ(button->soundInstance, nullptr);
    // stop ends the sound and leaves the effect in the state, which is why play can be called on
    // it again below. Only after die does it go.
    runFor(5);
    EXPECT_TRUE(inState(*button)) << "a stopped glow stays";
    button->play();
    button->die();
    runFor(1);
    EXPECT_FALSE(inState(*button));
}

TEST_F(Catalogue, TheHurtBurstIsOnePuffWithItsSoundThenGoes) {
    auto hurt = VFX::make<game::VFXFingerHurt>(80, 120);
    EXPECT_EQ(hurt->group(), 12);
    EXPECT_EQ(hurt->particleSystem()->capacity(), 380u);
    hurt->play();
    EXPECT_EQ(countPlays("sfx_hit_finger"), 1);
    // The burst must outlast its emission by the longest life a particle can have, which is the
    // lifespan plus its variance. Removing it earlier would cut off particles still in flight.
    const double life = game::VFXFingerHurt::EMISSION + hurt->particleSystem()->lifespan() +
                        hurt->particleSystem()->lifespanVariance();
    run(2);
    EXPECT_FALSE(hurt->particleSystem()->isEmitting());
    EXPECT_GT(hurt->particleSystem()->numParticles(), 0u);
    const int n = runWhile([&] { return inState(*hurt); });
    // The two frames run above belong to the lifetime too, so they are added to those counted by
    // runWhile.
    EXPECT_NEAR((n + 2) * DT, life, DT);
}

TEST_F(Catalogue, OneTimeClipsPlayOncePannedByXAndEnd) {
    auto fall = VFX::make<game::VFXOneTimeClip>(
        game::VFXOneTimeClip::Settings{.x = 120,
                                       .y = 100,
                                       .clipName = "img_daddy_flying_saucer_fall",
                                       .renderGroup = 9,
                                       .soundName = "sfx_daddy_flying_saucer_fall",
                                       .randomRotation = true});
    EXPECT_EQ(fall->group(), 9);
    EXPECT_EQ(fall->clip()->parent(), &state->layer(9));
    fall->play();
    auto plays = takePlays();
    ASSERT_EQ(plays.size(), 1u);
    // Pan maps the 160 px view width to -1 at the left edge and 1 at the right, so x = 120 gives
    // 0.5.
    EXPECT_DOUBLE_EQ(plays[0].pan, 120.0 / 160 * 2 - 1);
    // 6 frames at 12 fps.
    const int n = runWhile([&] { return inState(*fall); });
    // The effect ends on reaching its last frame, not after showing it for a full period. Six
    // frames take five steps, about 0.417 s, and the upper bound allows two game frames for
    // rounding.
    EXPECT_GE(n * DT, 5.0 / 12);
    EXPECT_LE(n * DT, 5.0 / 12 + 2 * DT);

    auto lava = VFX::make<game::VFXLavaSplash>(10, 10);
    auto wave = VFX::make<game::VFXTsunamiSplash>(10, 10, 6);
    EXPECT_EQ(lava->group(), 2);
    EXPECT_EQ(wave->group(), 6);
    lava->play();
    wave->play();
    runFor(1);
    EXPECT_FALSE(inState(*lava));
    EXPECT_FALSE(inState(*wave));
}

// Covers both ways a decal can end: without a duration it waits for the view to leave it behind,
// and with one it fades out in place.
TEST_F(Catalogue, AGroundDecalStaysUntilTheViewLeavesItFiftyPixelsBehind) {
    auto mark = VFX::make<game::BackgroundVFX>(game::BackgroundVFX::Settings{
        .clipName = "img_roboto_brawny_fall_mark", .x = 80, .y = 200, .alpha = 0.7});
    EXPECT_EQ(mark->group(), 1);
    EXPECT_DOUBLE_EQ(mark->clip()->alpha(), 0.7);
    EXPECT_TRUE(mark->clip()->loop());
    mark->play();
    runFor(10);
    EXPECT_TRUE(inState(*mark));
    moveCamera(0, -290);  // the view's bottom edge at -50: the decal lies 250 px below it
    run(2);
    EXPECT_FALSE(inState(*mark));

    // The view has to be back, with a frame run, before the next decal is made; otherwise that one
    // would lie far below the view as well and could be removed for that reason.
    moveCamera(0, 0);
    run(1);
    auto fading = VFX::make<game::BackgroundVFX>(
        game::BackgroundVFX::Settings{.clipName = "img_daddy_flying_saucer_hole",
                                      .x = 80,
                                      .y = 120,
                                      .duration = 1.0,
                                      .alpha = 0.8,
                                      .blendMode = eng::BlendMode::Add});
    EXPECT_EQ(fading->clip()->blendMode(), eng::BlendMode::Add);
    fading->play();
    runFor(0.5);
    // The fade is linear from the starting alpha: halfway through 1 s, 0.8 has fallen to 0.4. The
    // tolerance covers about one frame of fading.
    EXPECT_NEAR(fading->clip()->alpha(), 0.4, 0.02);
    runFor(0.6);
    EXPECT_FALSE(inState(*fading));
}

TEST_F(Catalogue, YellowLightningFlashesAtANewAngleEveryTenthOfASecondUntilItDies) {
    auto bolt = VFX::make<game::VFXYellowThunder>();
    EXPECT_EQ(bolt->group(), 10);
    ASSERT_NE(bolt->clip(), nullptr);
    EXPECT_EQ(bolt->clip()->numFrames(), 3u);
    bolt->setThunderSize(10);
    EXPECT_DOUBLE_EQ(bolt->clip()->scaleY(), 1.6);
    EXPECT_DOUBLE_EQ(bolt->clip()->scaleX(), 1.2);
    // height() includes the scale, so dividing by scaleY gives the height in the clip's own units.
    // The pivot is thus on the lower edge whatever the thunder size.
    EXPECT_DOUBLE_EQ(bolt->clip()->pivotY(), bolt->clip()->height() / bolt->clip()->scaleY());
    bolt->setPosition(80, 120);
    bolt->play();
    std::set<double> angles;
    for (int i = 0; i < 10; ++i) {
        angles.insert(bolt->rotation());
        run(7);  // about a tenth of a second
    }
    // Two of the ten samples may repeat an angle, since seven frames are only roughly one flash
    // and a sample can fall twice within the same one.
    EXPECT_GE(angles.size(), 8u);
    runFor(5);
    EXPECT_TRUE(inState(*bolt)) << "lasts until its owner ends it";
    // Dying does not remove the bolt at once: it plays out the current flash without picking a new
    // angle, which is why the angle is read here and compared at the end.
    bolt->die();
    const double angle = bolt->rotation();
    const int n = runWhile([&] { return inState(*bolt); });
    EXPECT_LE(n * DT, 0.1 + 2 * DT) << "the rest of its three frames";
    EXPECT_EQ(bolt->rotation(), angle);
}

}  // namespace
