/*
 * Writes a phase's opening and altar entries into the level's timeline, and picks attacks and
 * screen enemies at random from lists filled beforehand. Both lists share one drawing routine but
 * remember their last position separately, so a timeline draw never affects a screen draw.
 * Timeline functions are called here, while screen functions are handed back for the caller to
 * run.
 */
#include "game/levels/infinity/Run.hpp"

#include <utility>

#include "engine/core/Random.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/StageSize.hpp"
#include "game/items/AltarBaseRandomItem.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/infinity/LevelInfinityRun.hpp"
#include "game/powers/Power.hpp"

namespace game {

Run::Run(Level& level, std::shared_ptr<Theme> theme) : runningLevel_(&level) {
    if (theme) setTheme(std::move(theme));
}

Run::~Run() = default;

void Run::kickstartCamera() {
    runningLevel().addTimelineCameraSetVelocity(0, CAMERA_VELOCITY, CAMERA_VELOCITY_TIME);
}

void Run::fillInitialMinionTimeline() {
    auto& level = runningLevel();
    // Themes are compared by pointer, so a run with no theme, or sharing the level's theme object,
    // skips the clearing and only starts the camera.
    if (runningTheme_ && level.theme != runningTheme_) {
        if (auto* world = GameplayWorld::current(); world && world->globalSignals())
            world->globalSignals()->clearTheField();
        Power::destroyAll();
        level.addTimelineCameraMove(0, PHASE_CAMERA_MOVE, PHASE_CAMERA_TIME, PHASE_CAMERA_TRANSITION);
        level.addTimelineThemeChangeFlash(PHASE_THEME_DELAY, runningTheme_);
    }
    kickstartCamera();
}

void Run::interlude() {
    const double xRatio = eng::random01() < 0.5 ? ALTAR_LEFT_X_RATIO : ALTAR_RIGHT_X_RATIO;
    const double y = -ALTAR_Y_SPREAD / 2 + ALTAR_Y_SPREAD * eng::random01();
    runningLevel().addTimelineEntryFunction(
        0,
        [this](double x, double y) {
            // Drawn when the entry fires, not when it is written; the captured run must still
            // exist then. Starting 0.2 widths outside the left edge, the altar stops 0.2 to 0.6
            // widths inside.
            const double travel =
                StageSize::WIDTH * (ALTAR_MIN_TRAVEL + ALTAR_TRAVEL_SPREAD * eng::random01());
            const double toX = x < 0 ? x + travel : x - travel;
            auto altar =
                Thing::create<AltarBaseRandomItem>(AltarBase::Settings{.x = x, .y = y, .toX = toX, .toY = y});
            if (auto* survival = dynamic_cast<LevelInfinityRun*>(&runningLevel())) survival->announce(altar);
        },
        {.xRatio = xRatio, .y = y});
}

void Run::add(std::string name, TimelineFunction function) {
    timelineFunctions_.push_back({std::move(name), std::move(function)});
}

void Run::addScreen(std::string name, ScreenFunction function) {
    screenFunctions_.push_back({std::move(name), std::move(function)});
}

std::int32_t Run::draw(std::size_t size, std::int32_t& last) {
    if (size == 0) return -1;
    std::int32_t index = 0;
    // A list of one position can only repeat it.
    do {
        // The initial -1 matches no index, so a first draw is always accepted. Only positions are
        // compared: a function listed twice can still run twice in a row.
        index = static_cast<std::int32_t>(eng::randomIndex(size));
    } while (size > 1 && index == last);
    last = index;
    return index;
}

void Run::fillMinionTimeline(double difficulty) {
    const auto index = draw(timelineFunctions_.size(), lastIndex_);
    if (index >= 0) timelineFunctions_[static_cast<std::size_t>(index)].function(difficulty);
}

const Run::ScreenEntry* Run::getScreenFunction() {
    const auto index = draw(screenFunctions_.size(), lastScreenIndex_);
    // Points into the vector, so a later addScreen may invalidate it.
    return index >= 0 ? &screenFunctions_[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace game
