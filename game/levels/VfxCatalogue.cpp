/*
 * Steps through five groups of visual effects on a timed script, clearing the lasting ones before
 * or as the next group begins. Effects that need ending later are remembered in weak pointers by
 * the scene that makes them: the trails and the thunder are ended by playSignsAndGlows, its own
 * signs and glows by endSignsAndGlows. The burst stays locked from the start, and only the death
 * signal of the closing boss show unlocks it.
 */
#include "game/levels/VfxCatalogue.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/framework/GameObject.hpp"
#include "game/GameplayWorld.hpp"
#include "game/factories/Factories.hpp"
#include "game/hud/vfx/HUDVFX.hpp"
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
#include "game/vfxs/VFXPointingSign.hpp"
#include "game/vfxs/VFXStandardCharging.hpp"
#include "game/vfxs/VFXTsunamiSplash.hpp"
#include "game/vfxs/VFXWarning.hpp"
#include "game/vfxs/VFXYellowThunder.hpp"

namespace game {
namespace {

PoolObjectParams at(double x, double y) {
    PoolObjectParams p;
    p.x = x;
    p.y = y;
    return p;
}

// A plain object of the gameplay state for effects that follow or hang on one.
std::shared_ptr<eng::GameObject> standIn(const char* name, double x, double y) {
    // Returned even when there is no world to add it to, so callers need no null check.
    auto object = std::make_shared<eng::GameObject>(name);
    object->setPosition(x, y);
    if (auto* world = GameplayWorld::current()) world->addObject(object);
    return object;
}

}  // namespace

void VfxCatalogue::initLevel() {
    Level::initLevel();
    // The field stays clear for the pictures: no title, no fade from black, no HUD.
    appearWithLevelTitle = false;
    startWithFade = false;
    appearWithHUD = false;
}

void VfxCatalogue::fillMinionTimeline() {
    Level::fillMinionTimeline();
    // Held until the boss-death show is over.
    lockBurstPass();
    // The constants are times from the start, but each delay counts from the entry before it,
    // hence the subtractions: 1 - 0.25 starts the second scene 0.75 s after the first. A new scene
    // must be put in time order, and the delay after it adjusted.
    addTimelineEntryFunction(POOLED_AT, [this] { playPooledEffects(); });
    addTimelineEntryFunction(WORLD_AT - POOLED_AT, [this] { playWorldEffects(); });
    addTimelineEntryFunction(SIGNS_AT - WORLD_AT, [this] { playSignsAndGlows(); });
    addTimelineEntryFunction(EXPLOSION_AT - SIGNS_AT, [this] {
        // Clears the previous scene first. The explosion then lasts 1.5 s, from 2.75 s to 4.25 s,
        // which is just when the boss show begins.
        endSignsAndGlows();
        VFXDramaticExplosion::make({.x = 20, .y = 180, .width = 120, .height = 30, .duration = 1.5});
    });
    addTimelineEntryFunction(BOSS_AT - EXPLOSION_AT, [this] { playBossDeath(); });
}

void VfxCatalogue::playPooledEffects() {
    auto p = at(30, 40);
    p.group = VFXBossDeath::EXPLOSION_GROUP;
    Factories::vfxExplosionFactory->get(p);
    // The parameters are rebuilt for each effect, so the group set for the explosion does not
    // carry over to the score.
    p = at(80, 40);
    p.amount = 525;
    Factories::vfxScoreFactory->get(p);
    // One hit mark of each image type, in its usual colour.
    const std::uint32_t colors[] = {0xEEEEFF, 0xDDFFDD, 0xFF9C42, 0xFEFECC};
    // The type is both the image and the index into the colours, so the array needs one colour per
    // type. The marks stand at x = 20, 60, 100 and 140.
    for (int type = 0; type < 4; ++type) {
        p = at(20 + 40 * type, 110);
        p.imageType = type;
        p.color = colors[type];
        Factories::vfxHitFactory->get(p);
    }
    p = at(80, 180);
    p.color = 0xFF1212;
    p.group = 12;
    Factories::vfxTapFeedbackFactory->get(p);
}

void VfxCatalogue::playWorldEffects() {
    VFX::make<VFXOneTimeClip>(VFXOneTimeClip::Settings{.x = 25,
                                                       .y = 25,
                                                       .clipName = "img_daddy_flying_saucer_fall",
                                                       .renderGroup = 9,
                                                       .soundName = "sfx_daddy_flying_saucer_fall"})
        ->play();
    VFX::make<VFXLavaSplash>(80, 25)->play();
    VFX::make<VFXTsunamiSplash>(135, 25, 6)->play();
    auto ground = VFX::make<VFXFingerMoveGround>();
    ground->setPosition(25, 90);
    ground->play();
    // The two trails and the thunder are kept because the next scene has to end them; the other
    // effects here are made and forgotten.
    groundTrail_ = ground;
    auto water = VFX::make<VFXFingerMoveWater>();
    water->setPosition(80, 90);
    water->play();
    waterTrail_ = water;
    auto bolt = VFX::make<VFXYellowThunder>();
    bolt->setPosition(135, 110);
    bolt->setThunderSize(8);
    bolt->play();
    thunder_ = bolt;
    VFX::make<VFXFingerHurt>(80, 190)->play();
}

void VfxCatalogue::playSignsAndGlows() {
    // lock() gives null for an effect that has already gone, so one that ended early is skipped.
    for (const auto& effect : {groundTrail_, waterTrail_, thunder_})
        if (auto e = effect.lock()) e->die();
    VFX::make<VFXMessage>(VFXMessage::Settings{
        .x = 80, .y = 30, .message = "Cancel!", .color = 0x88FF88, .duration = 1, .lockedInScreen = true});
    sign_ = VFX::make<VFXPointingSign>(40, 100);
    // The danger marker needs an object to refer to, so a plain one stands in for the rocket, at
    // the same point as the marker.
    auto rocket = standIn("rocket", 120, 110);
    rocket_ = rocket;
    auto marker = VFX::make<VFXDangerIncoming>(eng::Ref<eng::GameObject>(rocket), 3);
    marker->setPosition(120, 110);
    marker_ = marker;
    // The marker closes in on its rocket over the scene.
    markerTime_ = 0;
    // Sums the frame times and turns them into a share of the scene's length, 2.75 - 1.75 = 1 s:
    // after half a second the ratio is 0.5. The clamp keeps it at 1 if updates go on past the
    // scene, and once the marker is gone only the time is counted.
    addUpdateFunctionToBurst([this](double dt) {
        markerTime_ += dt;
        if (auto m = marker_.lock())
            m->setClosedRatio(std::min(1.0, markerTime_ / (EXPLOSION_AT - SIGNS_AT)));
    });
    HUDVFX::make<VFXWarning>(VFXWarning::Settings{.screenX = 74, .screenY = 200, .numHorns = 8});
    auto button = VFX::make<VFXButtonCharging>(6, 0x51FF1A, 0x51FF1A);
    button->setPosition(30, 160);
    button->play();
    buttonGlow_ = button;
    auto laser = VFX::make<VFXLaserCharging>();
    laser->setPosition(130, 160);
    laser->play();
    laserGlow_ = laser;
    VFX::make<BackgroundVFX>(
        BackgroundVFX::Settings{
            .clipName = "img_roboto_brawny_fall_mark", .x = 80, .y = 155, .duration = 1.5, .alpha = 0.7})
        ->play();
}

void VfxCatalogue::endSignsAndGlows() {
    // The sign is told to fade through a flag, while the glows are ended by die(). The marker gets
    // no call of its own; the object it was made for is killed instead.
    if (auto sign = sign_.lock()) sign->slowlyDie = true;
    if (auto rocket = rocket_.lock()) rocket->kill();
    for (const auto& glow : {buttonGlow_, laserGlow_})
        if (auto g = glow.lock()) g->die();
}

void VfxCatalogue::playBossDeath() {
    auto boss = standIn("boss", BOSS_X, BOSS_Y);
    boss_ = boss;
    // The explosions' rectangle is centred on the boss: 55 plus half of 50 gives x = 80, and 75
    // plus half of 30 gives y = 90.
    auto show = VFXBossDeath::make(
        eng::Ref<eng::GameObject>(boss),
        {.leftX = BOSS_LEFT, .topY = BOSS_TOP, .width = BOSS_WIDTH, .height = BOSS_HEIGHT});
    show->signalOnDie.add(guard(), [this] {
        if (auto b = boss_.lock()) b->kill();
        unlockBurstPass();
    });
}

}  // namespace game
