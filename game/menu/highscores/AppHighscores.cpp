/*
 * Shows the local bests as rows that fade in one after another and, when a game service exists,
 * adds buttons for its leaderboards and achievements. The leaderboards button works in two stages:
 * the first press selects the first listed chapter and brings in the arrows, and later presses
 * open the window of the selected chapter. The state shared by these handlers is current_, an
 * index into the listed levels that is -1 until that first press. Without a service the four
 * service buttons stay null.
 */
#include "game/menu/highscores/AppHighscores.hpp"

#include "engine/anim/Tween.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ScrollContainer.hpp"
#include "game/database/Database.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/LevelsManager.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/menu/highscores/HighscoreLine.hpp"
#include "game/online/OnlineServices.hpp"

namespace game {

namespace {

constexpr double kListTop = 50;
constexpr double kListHeight = 200;
constexpr double kArrowSize = 17;
constexpr double kArrowGap = 5;

}  // namespace

int AppHighscores::wrapIndex(int index, int count) {
    // An empty list has no valid index, and a count of 0 would make the loop below endless and the
    // remainder undefined. With 5 entries, -1 becomes 4 and 5 becomes 0.
    if (count <= 0) return -1;
    while (index < 0) index += count;
    return index % count;
}

void AppHighscores::initialize() {
    MenuScreen::initialize();
    root_->addChild(MenuDefaults::getDefaultMenuBackground());
    root_->addChild(MenuDefaults::getDefaultBlacknessQuad());
    auto title = MenuDefaults::getDefaultAppTitle("High Scores");
    root_->addChild(title);
    tweenAlpha(title, 0.5, 1, 0.25);

    list_ = std::make_shared<eng::ScrollContainer>(MenuDefaults::SCREEN_WIDTH, kListHeight, 2);
    list_->setPosition(0, kListTop);
    root_->addChild(list_);
    // Time on the tween line for the next row. Slots are 0.2 apart and a fade lasts 0.3, so each
    // fade overlaps the next slot by 0.1.
    double slot = ROW_STEP;
    auto addRow = [&](const std::shared_ptr<eng::DisplayObject>& row, bool visible) {
        list_->addItem(row);
        if (visible) {
            // The row must be transparent from the start, since its fade begins only when its slot
            // comes.
            row->setAlpha(0);
            std::weak_ptr<eng::DisplayObject> weak = row;
            addTweenToLine(slot, row.get(), ROW_FADE_TIME, [weak](eng::Tween& tween) {
                tween.fromTo(
                    [weak](double v) {
                        if (auto r = weak.lock()) r->setAlpha(v);
                    },
                    0, 1);
            });
        } else {
            row->setVisible(false);
        }
        // Hidden rows use up a slot too, so the row after one starts a step later.
        slot += ROW_STEP;
    };
    auto header = std::make_shared<LineLeftMidleRightGroup>();
    auto headerLabel = MenuDefaults::getDefaultLabel("Local Scores", 10);
    headerLabel->setBoxSize(MenuDefaults::SCREEN_WIDTH - 2 * MenuDefaults::MENU_MARGIN, 13);
    header->addMidleChild(headerLabel);
    addRow(header, true);
    for (const auto& entry : LevelsManager::listedLevels())
        if (entry) addRow(std::make_shared<HighscoreLine>(*entry), true);
    // An empty, hidden row separates the chapters from the infinity run. It is added even when no
    // such run is available.
    addRow(std::make_shared<LineLeftMidleRightGroup>(), false);
    if (LevelsManager::availableInfinityRun())
        addRow(std::make_shared<HighscoreLine>(*LevelsManager::availableInfinityRun()), true);

    addBackButton();

    auto* service = OnlineServices::gameService();
    // The screen is complete at this point; what follows needs a service.
    if (!service) return;
    // Judged once, while the screen is built: later sign-ins show only when the screen is entered again.
    const bool usable = Database::isLeaderboardsEnabled() && service->isAuthenticated();
    const double backTop =
        MenuDefaults::SCREEN_HEIGHT - MenuDefaults::MENU_MARGIN - MenuDefaults::BUTTON_HEIGHT;
    // The 22 px step is the 17 px button height plus a gap of 5, so the service buttons stack
    // upwards from "Back" with even spacing.
    const double lbTop = backTop - 22;
    // Half of the 100 px button width is taken off to centre it.
    const double centreX = MenuDefaults::SCREEN_WIDTH / 2 - 50;
    leaderboards_ = serviceButton("Leaderboards", 100, centreX, lbTop, [this] { onLeaderboardsPressed(); });
    // The arrows wait outside the screen, "-" ending 5 px left of it and "+" starting 5 px right
    // of it, until the first leaderboards press slides them in.
    left_ = serviceButton("-", kArrowSize, -kArrowSize - kArrowGap, lbTop, [this] { onLeftPressed(); });
    right_ = serviceButton("+", kArrowSize, MenuDefaults::SCREEN_WIDTH + kArrowGap, lbTop,
                           [this] { onRightPressed(); });
    achievements_ =
        serviceButton("Achievements", 100, centreX, lbTop - 22, [this] { onAchievementsPressed(); });
    tweenAlpha(leaderboards_, 0, 1, 0.5, "easeOut");
    tweenAlpha(achievements_, 0, 1, 0.5, "easeOut");
    // The buttons are shown but disabled when leaderboards are off or the player is not signed in.
    leaderboards_->setEnabled(usable);
    achievements_->setEnabled(usable);
}

std::shared_ptr<eng::Button> AppHighscores::serviceButton(const std::string& label, double width, double x,
                                                          double y, std::function<void()> onClick) {
    auto button = MenuDefaults::getMenuButton(label, std::move(onClick), width, MenuDefaults::BUTTON_HEIGHT);
    button->setName(MenuDefaults::skinTextureName(MenuDefaults::BUTTON_TEXTURE_ID_BLUE, 0));
    button->setPosition(x, y);
    root_->addChild(button);
    return button;
}

void AppHighscores::onLeaderboardsPressed() {
    auto* service = OnlineServices::gameService();
    const auto& listed = LevelsManager::listedLevels();
    if (!service || listed.empty()) return;
    // The first press just selects: the label changes from "Leaderboards" to the chapter's name
    // and no window opens. With a single listed chapter there is nothing to step through, so the
    // arrows stay outside.
    if (current_ == -1) {
        current_ = 0;
        if (listed.size() > 1) {
            // Each arrow stops 5 px from the button's side; the left one also subtracts its own
            // width because x is its left edge.
            tweenX(left_, leaderboards_->x() - kArrowGap - kArrowSize, 0.5, "easeOut");
            tweenX(right_, leaderboards_->x() + leaderboards_->boxWidth() + kArrowGap, 0.5, "easeOut");
        }
        updateLeaderboardsButtonIDandText();
        return;
    }
    // current_ is a position in the list, not a level ID, so the ID is looked up here.
    service->showLeaderboardsWindow(listed[std::size_t(current_)]->levelID);
}

void AppHighscores::onLeftPressed() {
    // Stepping left from the first chapter wraps to the last: with 3 chapters, 0 - 1 becomes 2. An
    // empty list gives -1, which the label update ignores.
    current_ = wrapIndex(current_ - 1, int(LevelsManager::listedLevels().size()));
    updateLeaderboardsButtonIDandText();
}

void AppHighscores::onRightPressed() {
    current_ = wrapIndex(current_ + 1, int(LevelsManager::listedLevels().size()));
    updateLeaderboardsButtonIDandText();
}

void AppHighscores::onAchievementsPressed() {
    if (auto* service = OnlineServices::gameService()) service->showAchievementsWindow();
}

void AppHighscores::updateLeaderboardsButtonIDandText() {
    const auto& listed = LevelsManager::listedLevels();
    // Leaves the label alone when there is no button, nothing is selected yet or the index lies
    // past the end of the list.
    if (!leaderboards_ || current_ < 0 || current_ >= int(listed.size())) return;
    leaderboards_->setLabel(listed[std::size_t(current_)]->levelName);
}

}  // namespace game
