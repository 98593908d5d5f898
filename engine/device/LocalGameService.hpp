#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/GameServiceBinding.hpp"

namespace eng {

class KeyValueStore;

/// A game service kept on this computer: best scores and achievements live in the key-value store
/// ("local.score.<id>", "local.achievement.<id>"). Sign-in always succeeds, one update after it starts.
/// Showing its windows is left to a hook (the native overlay draws them); `closeLeaderboard` reports the
/// close.
class LocalGameService final : public GameServiceBinding {
  public:
    enum class Window { Leaderboard, Achievements };
    /// Asked to show a window; the leaderboard id is empty for the achievements window.
    using WindowHook = std::function<void(Window window, const std::string& leaderboardId)>;

    static constexpr std::string_view kScorePrefix = "local.score.";
    static constexpr std::string_view kAchievementPrefix = "local.achievement.";

    /// Acts as a service of `kind` for the game; the store must outlive the service.
    LocalGameService(GameServiceKind kind, KeyValueStore& store, std::string playerName);

    void setWindowHook(WindowHook hook) { windowHook_ = std::move(hook); }
    /// The window was closed (the overlay calls this): a leaderboard close is reported.
    void closeLeaderboard();

    /// The best score kept for a leaderboard, or none.
    std::optional<std::int32_t> bestScore(const std::string& leaderboardId) const;
    bool hasAchievement(const std::string& achievementId) const;

    GameServiceKind kind() const override { return kind_; }
    bool isSupported() const override { return true; }
    void authenticate() override;
    bool isAuthenticated() const override { return signedIn_; }
    bool hasLocalPlayer() const override { return true; }
    std::string playerName() const override { return playerName_; }
    void submitScore(const std::string& leaderboardId, std::int32_t score) override;
    void reportAchievement(const std::string& achievementId) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;
    void update() override;

  private:
    GameServiceKind kind_;
    KeyValueStore& store_;
    std::string playerName_;
    WindowHook windowHook_;
    bool signedIn_ = false;
    bool signingIn_ = false;
    std::vector<GameServiceEvent> due_;
};

}  // namespace eng
