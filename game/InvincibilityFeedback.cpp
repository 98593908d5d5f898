/*
 * Stores the latest ratio; once killed_ is set, it stays set.
 */
#include "game/InvincibilityFeedback.hpp"

namespace game {

void InvincibilityFeedback::setInvincibilityDurationRatio(double ratio) {
    ratio_ = ratio;
    if (ratio <= 0) killed_ = true;
}

}  // namespace game
