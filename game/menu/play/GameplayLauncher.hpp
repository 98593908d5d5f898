#pragma once

#include <memory>

namespace game {

class App;
class LevelEntry;

/// How the menus start a run of a chapter: a new gameplay state for the entry with 3 lives and the level's
/// standard weapons.
class GameplayLauncher final {
  public:
    GameplayLauncher() = delete;

    /// A new gameplay state for the entry.
    static std::shared_ptr<App> make(std::shared_ptr<LevelEntry> entry);
};

}  // namespace game
