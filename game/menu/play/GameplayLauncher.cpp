#include "game/menu/play/GameplayLauncher.hpp"

#include "game/App.hpp"
#include "game/levels/LevelEntry.hpp"

namespace game {

namespace {

// STAND-IN until the gameplay state is merged: a screen that only holds its entry.
class GameplayStandIn final : public App {
  public:
    explicit GameplayStandIn(std::shared_ptr<LevelEntry> entry) : entry_(std::move(entry)) {}

  private:
    std::shared_ptr<LevelEntry> entry_;
};

GameplayLauncher::Maker& maker() {
    static GameplayLauncher::Maker m;
    return m;
}

}  // namespace

std::shared_ptr<App> GameplayLauncher::make(std::shared_ptr<LevelEntry> entry) {
    if (maker()) return maker()(std::move(entry));
    return std::make_shared<GameplayStandIn>(std::move(entry));
}

void GameplayLauncher::setMaker(Maker m) {
    maker() = std::move(m);
}

}  // namespace game
