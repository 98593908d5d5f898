/*
 * Scripts a level around one boss in three timed steps: make Zav, ask the world for a fade, then
 * assign Zav as the level's boss and start it. The first step leaves Zav in newBoss_, where the
 * last one picks it up. Level settings and classes extend the base's, while theme and timeline are
 * set here without calling it.
 */
#include "game/levels/LevelZav.hpp"

#include "game/GameplayWorld.hpp"
#include "game/background/ThemeLastBoss.hpp"
#include "game/enemies/bosses/zav/Zav.hpp"

namespace game {

Zav* LevelZav::newBoss() const {
    return newBoss_.get();
}

void LevelZav::initLevel() {
    Level::initLevel();
    // Set after the base call, so that nothing the base writes there can override them.
    appearWithHUD = true;
    appearWithLevelTitle = false;
}

void LevelZav::fillClasses() {
    Level::fillClasses();
    bossClass = Thing::classOf<Zav>();
}

void LevelZav::fillThemes() {
    theme = std::make_shared<ThemeLastBoss>();
}

void LevelZav::fillMinionTimeline() {
    addTimelineEntryFunction(ZAV_AT, {[this] {
                                          auto zav = Thing::create<Zav>();
                                          newBoss_ = eng::Ref<Zav>(zav);
                                          addBurstMinion(zav);
                                      },
                                      {.label = "Zav", .holdsBurst = true}});
    // No colour: a fresh overlay is clear, so this shows nothing; the level does not open from black.
    addTimelineEntryFunction(FADE_AT - ZAV_AT, {[] {
                                                    if (auto* world = GameplayWorld::current())
                                                        world->screenFadeOut(FADE_TIME);
                                                },
                                                {.label = "screenFadeOut"}});
    // Times are passed as gaps between entries: 0.1, then 1.0, then 2.0, which adds up to
    // START_AT. The last gap equals FADE_TIME.
    addTimelineEntryFunction(START_AT - FADE_AT, {[this] {
                                                      auto zav = newBoss_.lock();
                                                      // If Zav no longer exists by now, no boss is
                                                      // assigned or started.
                                                      if (!zav) return;
                                                      assignBoss(zav);
                                                      zav->start();
                                                  },
                                                  {.label = "Zav.start"}});
}

}  // namespace game
