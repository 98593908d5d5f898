#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Signal.hpp"

namespace eng {

/// The two kinds of device game service the game knows.
enum class GameServiceKind { GameCenter, PlayGames };

/// What a binding reports back, between frames, on the main thread.
enum class GameServiceEvent {
    SignedIn,           ///< the player signed in
    SignInFailed,       ///< the sign-in did not succeed
    StateChanged,       ///< the signed-in state changed (first kind)
    SignedOut,          ///< the player signed out (second kind)
    LeaderboardClosed,  ///< the leaderboard window was closed
    ScoreOk,
    ScoreFailed,
    AchievementOk,
    AchievementFailed,
};

/// The platform binding of one game service. Calls return at once; outcomes come later as `events`,
/// dispatched from `update`, which the main loop calls between frames.
class GameServiceBinding {
  public:
    virtual ~GameServiceBinding() = default;

    virtual GameServiceKind kind() const = 0;
    /// Whether the service is available on this device.
    virtual bool isSupported() const = 0;
    /// Starts a sign-in; may throw when the platform refuses at once.
    virtual void authenticate() = 0;
    virtual bool isAuthenticated() const = 0;
    /// Whether there is a local player (signed in or not).
    virtual bool hasLocalPlayer() const = 0;
    /// The signed-in player's name, or empty.
    virtual std::string playerName() const = 0;
    virtual void submitScore(const std::string& leaderboardId, std::int32_t score) = 0;
    virtual void reportAchievement(const std::string& achievementId) = 0;
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void showAchievements() = 0;
    /// Delivers the events that became due.
    virtual void update() = 0;

    Signal<GameServiceEvent> events;

    /// The bindings of this platform for both kinds (on Linux neither service exists: both are unsupported).
    static std::unique_ptr<GameServiceBinding> platform(GameServiceKind kind);
};

/// The name of a kind as scripts and dumps write it: "gc" or "pg".
const char* gameServiceKindName(GameServiceKind kind);

}  // namespace eng
