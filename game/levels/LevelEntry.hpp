#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class AppIcon;
class DBLevelInfo;

/// One playable level of the registry: what the menus show of it, how it is scored, and the player's saved
/// progress in it. The progress lives in the save store's record, which the entry shares with the store, and
/// every change of it is written at once.
class LevelEntry final {
  public:
    /// A par time of this value means the level has none.
    static constexpr double NO_PAR_TIME = -1;
    /// The icon of every locked level unless another is given.
    static constexpr std::string_view DEFAULT_LOCKED_TEXTURE = "img_menu_icon_locker";

    /// Stores the values, then loads the level's record (a missing one is made in memory: 0, locked).
    /// `levelClass` names the level class built for a run (see LevelClasses).
    LevelEntry(std::string levelName, std::string levelClass, std::string levelTexture, std::int32_t levelID,
               std::shared_ptr<LevelEntry> nextLevel, double minStarPoints = 0, double maxStarPoints = 0,
               double parTime = NO_PAR_TIME,
               std::string levelTextureLocked = std::string(DEFAULT_LOCKED_TEXTURE), bool hasRestart = true);

    /// Name under the icon, on the high-score line and on the leaderboard button.
    std::string levelName;
    /// Name of the level class a run of this entry builds.
    std::string levelClass;
    /// Icon when unlocked, and when locked.
    std::string levelTexture;
    std::string levelTextureLocked;
    /// Key of the stored record and of the game-service ids.
    std::int32_t levelID;
    /// Unlocked by a win of this entry and continued to from its results; null for none.
    std::shared_ptr<LevelEntry> nextLevel;
    /// Scores for the first and for the third star.
    double minStarPoints;
    double maxStarPoints;
    /// Limit of the play clock in seconds, or NO_PAR_TIME.
    double parTime;

    /// The saved high score; setting it writes the store.
    std::int32_t highscore() const;
    void setHighscore(std::int32_t value);
    /// Whether the level can be chosen; setting it writes the store.
    bool unlocked() const;
    void setUnlocked(bool value);

    /// Stars (0 to 3) that a score earns: a score equal to a threshold earns that threshold's star.
    int getNStarsFor(std::int32_t score) const;
    /// Stars of the saved high score.
    int getNStars() const;
    /// Whether the pause popup offers a restart.
    bool hasRestart() const { return hasRestart_; }
    /// The chapter picker's icon for this entry, with its stars; touching it unlocked calls the callback.
    std::shared_ptr<AppIcon> generateAppIcon(std::function<void()> callback) const;
    /// Whether the entry has a par time.
    bool hasParTime() const { return parTime != NO_PAR_TIME; }

  private:
    bool hasRestart_;
    std::shared_ptr<DBLevelInfo> record_;
};

}  // namespace game
