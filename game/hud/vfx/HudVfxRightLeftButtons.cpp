/*
 * Fills the shared button base with two choices that start below the stage and rise to the same
 * height, each with its own callback and slide time.
 */
#include "game/hud/vfx/HudVfxRightLeftButtons.hpp"

#include "game/StageSize.hpp"

namespace game {

HudVfxRightLeftButtons::HudVfxRightLeftButtons(Key key, std::function<void()> functionRetry,
                                               std::function<void()> functionContinue,
                                               const std::string& stringRetry, const std::string& stringRight,
                                               bool redRight)
    : HudVfxMenuButtons(key) {
    const double w = StageSize::WIDTH, h = StageSize::HEIGHT;
    // The order of the two calls matters: the left label becomes text1 and the right one text2.
    // The left button arrives first, after 0.8 s against 1 s. For a stage 200 wide their x would
    // be 25 and 105.
    addButton(std::move(functionRetry), stringRetry, WIDTH, false, LEFT_SHARE * w - GAP, h + BELOW,
              BOTTOM_SHARE * h, LEFT_SLIDE);
    addButton(std::move(functionContinue), stringRight, WIDTH, redRight, 0.5 * w + GAP, h + BELOW,
              BOTTOM_SHARE * h, RIGHT_SLIDE);
}

}  // namespace game
