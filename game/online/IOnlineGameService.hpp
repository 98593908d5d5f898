#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

/// The device's game service as the game uses it. Levels are named by their level id; their leaderboard and
/// achievement ids come from OnlineServices' look-ups.
class IOnlineGameService {
  public:
    using AuthListener = std::function<void()>;
    using ListenerId = std::uint64_t;

    virtual ~IOnlineGameService() = default;

    /// "Game Center" or "Play Games".
    virtual std::string getServiceName() const = 0;
    /// Starts a sign-in (or greets a player already signed in); may throw when the platform refuses at once.
    virtual void authenticate() = 0;
    virtual bool isAuthenticated() const = 0;
    /// Adds a listener called at every sign-in event; the id removes it.
    virtual ListenerId addAuthEventCallback(AuthListener listener) = 0;
    virtual void removeAuthEventCallback(ListenerId id) = 0;
    /// Submits a score to the level's leaderboard, when signed in and the level has one.
    virtual void submitScore(std::int32_t score, int levelId) = 0;
    /// Opens the service's achievements window, when signed in.
    virtual void showAchievementsWindow() = 0;
    /// Opens the level's leaderboard window, when signed in and the level has one.
    virtual void showLeaderboardsWindow(int levelId) = 0;
    /// Reports the level's finished achievement, when signed in and the level has one.
    virtual void reportAchievementFinishLevel(int levelId) = 0;
    /// The signed-in player's name, or empty.
    virtual std::string getPlayerName() const = 0;
};

}  // namespace game
