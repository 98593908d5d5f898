/*
 * Builds the gameplay state behind a plain App pointer, so callers need not include FingerState.
 */
#include "game/menu/play/GameplayLauncher.hpp"

#include "game/FingerState.hpp"
#include "game/levels/LevelEntry.hpp"

namespace game {

std::shared_ptr<App> GameplayLauncher::make(std::shared_ptr<LevelEntry> entry) {
    return std::make_shared<FingerState>(std::move(entry));
}

}  // namespace game
