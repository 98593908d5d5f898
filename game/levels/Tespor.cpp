/*
 * Scripts two boss fights in two bursts, each with a camera movement leading to it. The first
 * burst builds an arena above the view, climbs to it and brings the hand; the second zooms into
 * black, moves the camera unseen, creates Zav and fades back before starting him. The steps of the
 * second burst share state through the level: the camera position saved by the zoom is used by the
 * jump, and the Zav created by one entry is started by a later one, so their order matters.
 */
#include "game/levels/Tespor.hpp"

#include "game/CameraDirector.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/background/ThemeVolcano.hpp"
#include "game/enemies/bosses/hand/BattleGround.hpp"
#include "game/enemies/bosses/hand/DaddyHand.hpp"
#include "game/enemies/bosses/zav/Zav.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/TapBlue.hpp"

namespace game {

Zav* Tespor::zav() const {
    // Null until the Zav entry of the second burst has run.
    return zav_.get();
}

void Tespor::initLevel() {
    Level::initLevel();
    // Test levels show no chapter title.
    appearWithLevelTitle = false;
}

std::shared_ptr<HoldWeapon> Tespor::standardHoldWeapon() const {
    auto weapon = std::make_shared<HoldBlue>();
    weapon->setWeaponLevel(WEAPON_LEVEL);
    return weapon;
}

std::shared_ptr<TapWeapon> Tespor::standardTapWeapon() const {
    auto weapon = std::make_shared<TapBlue>();
    weapon->setWeaponLevel(WEAPON_LEVEL);
    return weapon;
}

void Tespor::fillClasses() {
    // handBurst gives addTimelineBoss only a time; which boss it is comes from here.
    bossClass = Thing::classOf<DaddyHand>();
}

void Tespor::fillThemes() {
    theme = std::make_shared<ThemeVolcano>();
}

void Tespor::fillMinionTimeline() {
    Level::fillMinionTimeline();
    handBurst();
    // Separates the two fights: the delays in zavBurst count from the start of the second burst,
    // not from the hand's entries.
    nextBurst();
    zavBurst();
}

void Tespor::handBurst() {
    // A negative y lies above the view's top, so the arena is built out of sight. It comes before
    // the camera move, which starts at the same moment and ends at 3 s, one second before the
    // hand.
    addTimelineEntryFunction(0, {[](double, double y) { BattleGround::make(y); }, {.label = "BattleGround"}},
                             {.xRatio = 0.5, .y = -CLIMB});
    addTimelineCameraMove(0, -CLIMB, CLIMB_TIME, "easeInOut");
    addTimelineBoss(HAND_AT);
    // Delays are relative, so 5 - 4 puts this entry one second after the boss's.
    addTimelineEntryFunction(HOLD_UNTIL - HAND_AT, {[] {}, {.label = "wait"}});
}

void Tespor::zavBurst() {
    addTimelineEntryFunction(0,
                             {[this](double x, double y) {
                                  auto* world = GameplayWorld::current();
                                  if (!world) return;
                                  if (auto* camera = world->cameraDirector()) {
                                      // Saved before zoomIn changes the camera's target.
                                      beforeZoomX_ = camera->x();
                                      beforeZoomY_ = camera->y();
                                      camera->zoomIn(x, y, ZOOM, ZOOM_TIME, "easeIn");
                                  }
                                  // The fade takes the same 4 s as the zoom, so the screen is
                                  // black by the time of the jump at 4.1 s.
                                  world->screenFadeIn(ZOOM_TIME, 0x000000);
                              },
                              {.label = "zoomIn"}},
                             {.xRatio = 0.5, .y = 120});
    // The jump counts from where the camera stood before the zoom: the zoom's way back and the jump land in
    // the same frame, and a move read from the zoomed target would fall short.
    addTimelineEntryFunction(JUMP_AT, {[this] {
                                           auto* world = GameplayWorld::current();
                                           auto* camera = world ? world->cameraDirector() : nullptr;
                                           if (!camera) return;
                                           // Both calls take zero time, so the move is a cut
                                           // hidden by the black screen. Up is negative: a camera
                                           // that stood at y = -400 before the zoom lands at
                                           // -1000.
                                           camera->zoomOut(0);
                                           camera->tweenTo(beforeZoomX_, beforeZoomY_ - JUMP, 0, "linear");
                                       },
                                       {.label = "zoomOut and jump"}});
    addTimelineEntryFunction(ZAV_AT - JUMP_AT, {[this] {
                                                    // The flag is set on the level and also on the
                                                    // finger already in play, if there is one. This
                                                    // happens before Zav is created, and while the
                                                    // screen is still black.
                                                    isGroundSafe = true;
                                                    auto* world = GameplayWorld::current();
                                                    if (auto* finger = world ? world->finger() : nullptr)
                                                        finger->groundIsSafe = true;
                                                    auto zav = Thing::create<Zav>();
                                                    // The start entry finds Zav through this reference.
                                                    // Adding him to the burst's minions is separate from
                                                    // making him the boss, which waits for that later
                                                    // entry.
                                                    zav_ = eng::Ref<Zav>(zav);
                                                    addBurstMinion(zav);
                                                },
                                                {.label = "Zav", .holdsBurst = true}});
    // The fade back runs from 5.2 s for 2 s, so it ends at 7.2 s, exactly when Zav is started.
    addTimelineEntryFunction(UNFADE_AT - ZAV_AT, {[] {
                                                      if (auto* world = GameplayWorld::current())
                                                          world->screenFadeOut(UNFADE_TIME);
                                                  },
                                                  {.label = "screenFadeOut"}});
    addTimelineEntryFunction(START_AT - UNFADE_AT, {[this] {
                                                        // Zav has existed for 3 s by now; if he is already
                                                        // gone, no boss is assigned and nothing starts. He
                                                        // is made the boss before start() runs.
                                                        auto zav = zav_.lock();
                                                        if (!zav) return;
                                                        assignBoss(zav);
                                                        zav->start();
                                                    },
                                                    {.label = "Zav.start"}});
}

}  // namespace game
