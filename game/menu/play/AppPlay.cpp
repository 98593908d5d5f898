/*
 * Fills the chapter picker: the prologue first, then the listed levels in a grid, then the
 * infinity run at a fixed spot. Icons start transparent and are woken in turn by delayed calls on
 * the game clock. nIcons_ gives both the next grid slot and the next delay, so the order of adding
 * decides both.
 */
#include "game/menu/play/AppPlay.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/ui/Label.hpp"
#include "game/CustomRenderer.hpp"
#include "game/database/Database.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/LevelsManager.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/menu/play/AppIcon.hpp"
#include "game/menu/play/GameplayLauncher.hpp"

namespace game {

std::string AppPlay::closingLine(bool firstHeads, bool secondHeads) {
    if (firstHeads)
        return secondHeads ? "Zav is gone. But you can\nremember him by playing more."
                           : "You beat Zav, but\ncan you beat your own scores?";
    return secondHeads ? "Zav is dead, and now\nyou can own this world once again."
                       : "In the end,\nmaybe he was right...";
}

std::shared_ptr<AppIcon> AppPlay::makeIcon(const std::shared_ptr<LevelEntry>& entry, bool showStars) {
    std::weak_ptr<LevelEntry> weak = entry;
    // The action holds the entry weakly and does nothing once it is gone; the screen is captured
    // bare and must outlive any touch on the icon.
    return std::make_shared<AppIcon>(
        *entry,
        [this, weak] {
            if (auto e = weak.lock()) changeState(GameplayLauncher::make(e));
        },
        showStars);
}

void AppPlay::initialize() {
    MenuScreen::initialize();
    addSubScreenFrame("Pick a Level", 0.5);
    if (LevelsManager::availablePrologue()) addLvlIcon(makeIcon(LevelsManager::availablePrologue(), false));
    for (const auto& entry : LevelsManager::listedLevels())
        if (entry) addLvlIcon(makeIcon(entry, true));
    if (LevelsManager::availableInfinityRun()) {
        auto icon = makeIcon(LevelsManager::availableInfinityRun(), true);
        icon->setPosition(80, 180);
        root_->addChild(icon);
        std::weak_ptr<AppIcon> weak = icon;
        // The infinity run takes no grid slot: after seven grid icons it appears at 0.7 s, one
        // step behind the seventh.
        CustomRenderer::instance().gameClock().delayedCall(nIcons_ * APPEAR_STEP, [weak] {
            if (auto i = weak.lock()) i->appear();
        });
    }
    if (Database::isGameFinished()) {
        // Two independent flips give each of the four lines about one chance in four.
        const bool first = eng::random01() < 0.5;
        const bool second = eng::random01() < 0.5;
        closing_ = MenuDefaults::getDefaultLabel(closingLine(first, second), 8);
        closing_->setBoxSize(MenuDefaults::SCREEN_WIDTH, 0);
        closing_->setPosition(0, 130);
        root_->addChild(closing_);
        tweenAlpha(closing_, 0, 1, 1, "easeOut");
    }
    addBackButton();
}

void AppPlay::addLvlIcon(const std::shared_ptr<AppIcon>& icon) {
    const int row = nIcons_ / LEVELS_PER_ROW;
    const int column = nIcons_ % LEVELS_PER_ROW;
    const double margin = MenuDefaults::MENU_MARGIN;
    // Columns 0, 1 and 2 give x = 2 * margin, half the screen width, and the width less 2 *
    // margin; dividing by 2.0 keeps column 1 from rounding down to 0. The fifth icon (nIcons_ = 4)
    // gets row 1, column 1 and y = 100.
    icon->setPosition(column / 2.0 * (MenuDefaults::SCREEN_WIDTH - 4 * margin) + 2 * margin, 60 + 40 * row);
    root_->addChild(icon);
    std::weak_ptr<AppIcon> weak = icon;
    CustomRenderer::instance().gameClock().delayedCall(nIcons_ * APPEAR_STEP, [weak] {
        if (auto i = weak.lock()) i->appear();
    });
    ++nIcons_;
}

}  // namespace game
