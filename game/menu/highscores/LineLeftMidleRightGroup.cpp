/*
 * Sets up the shared row geometry: screen width, 10 to 25 px high, menu margins.
 */
#include "game/menu/highscores/LineLeftMidleRightGroup.hpp"

#include "game/menu/MenuDefaults.hpp"

namespace game {

LineLeftMidleRightGroup::LineLeftMidleRightGroup()
    : eng::AnchorRow(MenuDefaults::SCREEN_WIDTH, 10, 25, MenuDefaults::MENU_MARGIN) {}

}  // namespace game
