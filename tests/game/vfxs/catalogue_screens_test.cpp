// Plays the whole effects library on the headless renderer, scene by scene, and writes a screenshot of each
// to <build>/screens/vfx_<scene>.png; each effect must change the picture where it stands.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Bitmap.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "game/StageSize.hpp"
#include "game/factories/Factories.hpp"
#include "game/vfxs/BackgroundVFX.hpp"
#include "game/vfxs/VFXBossDeath.hpp"
#include "game/vfxs/VFXButtonCharging.hpp"
#include "game/vfxs/VFXDangerIncoming.hpp"
#include "game/vfxs/VFXDramaticExplosion.hpp"
#include "game/vfxs/VFXFingerHurt.hpp"
#include "game/vfxs/VFXFingerMoveGround.hpp"
#include "game/vfxs/VFXFingerMoveWater.hpp"
#include "game/vfxs/VFXLaserCharging.hpp"
#include "game/vfxs/VFXLavaSplash.hpp"
#include "game/vfxs/VFXMessage.hpp"
#include "game/vfxs/VFXOneTimeClip.hpp"
#include "game/vfxs/VFXPillarOfLight.hpp"
#include "game/vfxs/VFXPointingSign.hpp"
#include "game/vfxs/VFXPowerHit.hpp"
#include "game/vfxs/VFXStandardCharging.hpp"
#include "game/vfxs/VFXTsunamiSplash.hpp"
#include "game/vfxs/VFXWarning.hpp"
#include "game/vfxs/VFXYellowThunder.hpp"
#include "tests/game/vfxs/VfxFixture.hpp"
#include "tests/support/StageShots.hpp"

namespace {

using game::Factories;
using game::PoolObjectParams;
using game::VFX;

using testsupport::Spot;

// The scenes share one reference picture, taken before an effect exists. A spot counts as drawn
// only by differing from that picture, so nothing a scene adds may be on the stage before it is
// taken.
class CatalogueScreens : public vfxtest::VfxFixture {
  protected:
    // The base set-up has to come first, because it builds the stage that is photographed here.
    // One frame is run before the reference picture is taken.
    void SetUp() override {
        VfxFixture::SetUp();
        run(1);
        empty = shoot();
    }

    eng::Bitmap shoot() { return shots.shoot(*stage); }
    // Writes the scene and checks that something is drawn within 4 px of every spot.
    void check(const std::string& scene, const std::vector<Spot>& spots) {
        testsupport::StageShots::check(shoot(), empty, "vfx_" + scene, spots, 4);
    }
    // Sets the position alone and leaves the other fields at their defaults. Assigning its result
    // to a record already in use therefore also drops the group, amount or colour left from the
    // effect before.
    PoolObjectParams at(double x, double y) {
        PoolObjectParams r;
        r.x = x;
        r.y = y;
        return r;
    }

    testsupport::StageShots shots;
    eng::Bitmap empty;
};

TEST_F(CatalogueScreens, PooledEffects) {
    auto r = at(30, 40);
    r.group = 11;
    Factories::vfxExplosionFactory->get(r);
    r = at(80, 40);
    r.amount = 525;
    Factories::vfxScoreFactory->get(r);
    const std::uint32_t colors[] = {0xEEEEFF, 0xDDFFDD, 0xFF9C42, 0xFEFECC};
    // The four hit types stand 40 px apart at x = 20, 60, 100 and 140, which are the x values of
    // the hit spots checked below.
    for (int type = 0; type < 4; ++type) {
        r = at(20 + 40 * type, 110);
        r.imageType = type;
        r.color = colors[type];
        Factories::vfxHitFactory->get(r);
    }
    r = at(80, 180);
    r.color = 0xFF1212;
    r.group = 12;
    Factories::vfxTapFeedbackFactory->get(r);
    // The number of frames matters at both ends: a score pop-up has scale 0 until its first
    // update, while a tap mark's clip is over after about 0.2 s. Three frames lie between the two.
    run(3);
    check("pooled", {{"explosion", 30, 40},
                     {"score", 80, 40},
                     {"hit default", 20, 110},
                     {"hit cut", 60, 110},
                     {"hit blast", 100, 110},
                     {"hit shock", 140, 110},
                     {"tap mark", 80, 180}});
}

// Lays ten effects out in a grid, far enough apart that each spot can be checked by itself.
// Effects whose place is not a constructor argument get it through setPosition before play.
TEST_F(CatalogueScreens, WorldEffects) {
    VFX::make<game::VFXOneTimeClip>(
        game::VFXOneTimeClip::Settings{.x = 25,
                                       .y = 25,
                                       .clipName = "img_daddy_flying_saucer_fall",
                                       .renderGroup = 9,
                                       .soundName = "sfx_daddy_flying_saucer_fall"})
        ->play();
    VFX::make<game::VFXLavaSplash>(80, 25)->play();
    VFX::make<game::VFXTsunamiSplash>(135, 25, 6)->play();
    auto ground = VFX::make<game::VFXFingerMoveGround>();
    ground->setPosition(25, 80);
    ground->play();
    auto water = VFX::make<game::VFXFingerMoveWater>();
    water->setPosition(80, 80);
    water->play();
    auto button = VFX::make<game::VFXButtonCharging>(6, 0x51FF1A, 0x51FF1A);
    button->setPosition(135, 80);
    button->play();
    auto laser = VFX::make<game::VFXLaserCharging>();
    laser->setPosition(25, 140);
    laser->play();
    VFX::make<game::BackgroundVFX>(
        game::BackgroundVFX::Settings{
            .clipName = "img_roboto_brawny_fall_mark", .x = 80, .y = 140, .alpha = 0.7})
        ->play();
    // The bolt turns about the lower edge of its clip, and that edge is what stands at y = 160.
    // The spot checked is 5 px above it, on the bolt's body.
    auto bolt = VFX::make<game::VFXYellowThunder>();
    bolt->setPosition(135, 160);
    bolt->setThunderSize(8);
    bolt->play();
    run(4);
    // Started four frames after the others because it is a single short puff: the picture shows it
    // four frames old while the rest are eight frames old.
    VFX::make<game::VFXFingerHurt>(80, 205)->play();
    run(4);
    // A fourth number in a spot widens its search from the usual 4 px, here to 20 px for the two
    // glows.
    check("world", {{"saucer fall", 25, 25},
                    {"lava splash", 80, 25},
                    {"tsunami splash", 135, 25},
                    {"ground trail", 25, 80},
                    {"water trail", 80, 80},
                    {"button glow", 135, 80, 20},  // the charging particles swirl in from 18 px out
                    {"laser glow", 25, 140, 20},
                    {"landing mark", 80, 140},
                    {"yellow thunder", 135, 155},
                    {"hurt burst", 80, 205}});
}

TEST_F(CatalogueScreens, MessagesSignsAndWarnings) {
    // A message is at full opacity halfway through its duration, so a duration of 1 s puts the
    // peak at the 0.5 s when the picture is taken.
    VFX::make<game::VFXMessage>(game::VFXMessage::Settings{
        .x = 80, .y = 30, .message = "Cancel!", .color = 0x88FF88, .duration = 1, .lockedInScreen = true});
    VFX::make<game::VFXPointingSign>(40, 100);
    // The danger marker lasts as long as the object it is tied to, so the rocket must be in the
    // state and alive until the picture is taken.
    auto rocket = std::make_shared<eng::GameObject>("rocket");
    state->add(rocket);
    auto marker = VFX::make<game::VFXDangerIncoming>(rocket, 3);
    marker->setPosition(120, 110);
    marker->setClosedRatio(0.2);
    // With default settings a blinker ends after about half a second, which is just when this
    // picture is taken. Asking for 30 horns keeps it running past that moment.
    game::HUDVFX::make<game::VFXWarning>(
        game::VFXWarning::Settings{.screenX = 74, .screenY = 200, .numHorns = 30});
    runFor(0.5);
    check("signs", {{"message", 80, 30},
                    {"pointing sign", 40, 100},
                    {"danger marker", 120, 110},
                    {"warning blinker", 79, 205}});
}

// The times add up along one show: the lights are photographed at 2.5 s, the explosions at 6.5 s,
// the separate dramatic explosion at about 6.9 s, and the end is checked about 5 s later.
TEST_F(CatalogueScreens, BossDeathShow) {
    auto boss = std::make_shared<eng::GameObject>("boss");
    boss->setPosition(80, 90);
    state->add(boss);
    // The rectangle is centred on the boss: 55 + 50 / 2 = 80 and 75 + 30 / 2 = 90, the spot both
    // boss pictures look at.
    auto show = game::VFXBossDeath::make(boss, {.leftX = 55, .topY = 75, .width = 50, .height = 30});
    runFor(2.5);
    check("boss_lights", {{"light beams", 80, 90}});
    runFor(4);
    check("boss_explosions", {{"explosions", 80, 90}});
    // The band covers x 20 to 140 and y 180 to 210, so its centre is (80, 195) and a reach of 60
    // px gets to both ends. The picture is taken 0.4 s into its 1.5 s.
    game::VFXDramaticExplosion::make({.x = 20, .y = 180, .width = 120, .height = 30, .duration = 1.5});
    runFor(0.4);
    // Its bursts go off at random points of the band: one of them anywhere in it.
    check("dramatic_explosion", {{"explosion burst", 80, 195, 60}});
    runFor(5);
    // The local pointer keeps the show readable after the state has let it go, so either sign of
    // its end is accepted.
    EXPECT_TRUE(show->killed() || !inState(*show));
}

}  // namespace
