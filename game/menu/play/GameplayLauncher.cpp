#include "game/menu/play/GameplayLauncher.hpp"

#include "game/FingerState.hpp"
#include "game/levels/LevelEntry.hpp"

namespace game {

namespace {

GameplayLauncher::Maker& maker() {
    static GameplayLauncher::Maker m;
    return m;
}

}  // namespace

std::shared_ptr<App> GameplayLauncher::make(std::shared_ptr<LevelEntry> entry) {
    if (maker()) return maker()(std::move(entry));
    return std::make_shared<FingerState>(std::move(entry));
}

void GameplayLauncher::setMaker(Maker m) {
    maker() = std::move(m);
}

}  // namespace game
