/*
 * Plays a fixed list of themes one after another while the camera climbs at constant speed. The
 * list in scenes() drives everything: fillMinionTimeline turns each item into a timeline entry,
 * and each entry calls showScene with its index, which builds that theme and hands it to the
 * gameplay world. The burst is locked before the first entry and unlocked one scene length after
 * the last, so the last theme gets its full time too.
 */
#include "game/levels/SceneryCatalogue.hpp"

#include "game/GameplayWorld.hpp"
#include "game/background/Theme.hpp"
#include "game/background/ThemeBeach.hpp"
#include "game/background/ThemeFactory.hpp"
#include "game/background/ThemeForest.hpp"
#include "game/background/ThemeGrasslands.hpp"
#include "game/background/ThemeLastBoss.hpp"
#include "game/background/ThemePrologue.hpp"
#include "game/background/ThemeTemple.hpp"
#include "game/background/ThemeVolcano.hpp"
#include "game/objects/grounds/GroundSet.hpp"

namespace game {

namespace {

// The factory theme needs its rooms queued before it is shown, in the order they are to appear, so
// it has a function of its own instead of a one-line lambda.
std::shared_ptr<Theme> factoryChapter() {
    auto theme = std::make_shared<ThemeFactory>();
    for (const char* room : {ThemeFactory::BG_PRE_ENTRY, ThemeFactory::BG_ENTRY, ThemeFactory::BG_CLEAN_BRAWN,
                             ThemeFactory::BG_BOSS})
        theme->addBackgroundToOrder(room);
    return theme;
}

}  // namespace

const std::vector<SceneryCatalogue::Scene>& SceneryCatalogue::scenes() {
    // Built once, on the first call, and kept for the whole run, so references to its items stay
    // valid. The order here is the playing order, and showScene compares the names, so a renamed
    // scene loses its extras there.
    static const std::vector<Scene> list = {
        {"city", [] { return std::make_shared<Theme>(); }},
        {"prologue", [] { return std::make_shared<ThemePrologue>(); }},
        {"ruins", [] { return std::make_shared<ThemeTemple>(); }},
        {"forest", [] { return std::make_shared<ThemeForest>(); }},
        {"beach", [] { return std::make_shared<ThemeBeach>(); }},
        {"factory", factoryChapter},
        {"volcano", [] { return std::make_shared<ThemeVolcano>(); }},
        {"lastboss", [] { return std::make_shared<ThemeLastBoss>(); }},
        {"grasslands", [] { return std::make_shared<ThemeGrasslands>(); }},
    };
    return list;
}

void SceneryCatalogue::initLevel() {
    Level::initLevel();
    // The field stays clear for the pictures: no title, no fade from black, no HUD.
    appearWithLevelTitle = false;
    startWithFade = false;
    appearWithHUD = false;
}

void SceneryCatalogue::fillMinionTimeline() {
    Level::fillMinionTimeline();
    lockBurstPass();
    addTimelineCameraSetVelocity(0, CAMERA_VELOCITY);
    // Each delay counts from the entry before it. With nine scenes the first starts at 0.25 s, the
    // second at 2.75 s and the last at 20.25 s; the unlock follows at 22.75 s.
    for (std::size_t i = 0; i < scenes().size(); ++i)
        addTimelineEntryFunction(i == 0 ? FIRST_AT : SCENE,
                                 {[this, i](double, double) { showScene(i); }, {.label = scenes()[i].name}});
    addTimelineEntryFunction(SCENE,
                             {[this](double, double) { unlockBurstPass(); }, {.label = "unlockBurstPass"}});
}

void SceneryCatalogue::showScene(std::size_t index) {
    auto* state = GameplayWorld::current();
    if (!state) return;
    // Every showing makes a new theme. The level's own field and the world are given the same
    // object.
    theme = scenes()[index].theme();
    // A black flash adds nothing: the new theme shows at once.
    state->changeThemeFlash(theme, 0x000000);
    const auto& name = scenes()[index].name;
    // Read when the scene fires, not when the timeline is built: at -40 px/s the 15 seconds from
    // the first scene to the volcano carry the camera another 600 px up.
    const double top = state->cameraPosition().y;
    if (name == "city") state->hitForeground(5);
    if (name == "volcano") {
        // Islands of safe ground on the lava, rising into view.
        GroundSet::makeMatrix(80, top + 150, {.cols = 6, .rows = 2, .pivotCol = 2.5, .pivotRow = 0});
        // Pivot 0.5, 0.5 is the middle of a 2 by 2 matrix, so this island is centred on its point.
        // The wider one above is centred across only: 2.5 is halfway between columns 0 and 5,
        // while row 0 sits at its y.
        GroundSet::makeMatrix(50, top + 60, {.cols = 2, .rows = 2, .pivotCol = 0.5, .pivotRow = 0.5});
    }
}

}  // namespace game
