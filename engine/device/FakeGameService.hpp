#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/GameServiceBinding.hpp"

namespace eng {

/// A scriptable binding for tests and headless runs. A sign-in is answered one `update` after it starts
/// (ok by default); every call is recorded with its arguments.
class FakeGameService final : public GameServiceBinding {
  public:
    /// One recorded call: its name ("authenticate", "submitScore", ...) and arguments as text.
    struct Call {
        std::string op;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    FakeGameService(GameServiceKind kind, bool supported);

    /// How the next sign-ins end (in order; then `defaultSignIn`).
    void queueSignIn(bool ok);
    void setDefaultSignIn(bool ok) { defaultSignIn_ = ok; }
    /// Makes the next `authenticate` calls throw this message (empty: stop throwing).
    void setAuthenticateThrows(std::string message) { throwMessage_ = std::move(message); }
    void setPlayerName(std::string name) { playerName_ = std::move(name); }
    /// Queues an event for the next `update` (a state change, a sign-out, a closed window, ...);
    /// `SignedIn`/`SignedOut`/`SignInFailed` and a `StateChanged` with `signedIn` set the signed-in state.
    void queueEvent(GameServiceEvent event, std::optional<bool> signedIn = std::nullopt);
    /// Whether scores and achievements are answered with ok events (false: failed events).
    void setSubmitsSucceed(bool ok) { submitsSucceed_ = ok; }

    const std::vector<Call>& calls() const { return calls_; }

    GameServiceKind kind() const override { return kind_; }
    bool isSupported() const override { return supported_; }
    void authenticate() override;
    bool isAuthenticated() const override { return signedIn_; }
    bool hasLocalPlayer() const override { return signedIn_; }
    std::string playerName() const override { return signedIn_ ? playerName_ : std::string(); }
    void submitScore(const std::string& leaderboardId, std::int32_t score) override;
    void reportAchievement(const std::string& achievementId) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;
    void update() override;

  private:
    struct Due {
        GameServiceEvent event;
        std::optional<bool> signedIn;
    };
    void record(std::string op, std::vector<std::string> args = {});

    GameServiceKind kind_;
    bool supported_;
    bool signedIn_ = false;
    bool defaultSignIn_ = true;
    bool submitsSucceed_ = true;
    std::string playerName_ = "Tester";
    std::string throwMessage_;
    std::deque<bool> signIns_;
    std::vector<Due> due_;
    std::vector<Call> calls_;
};

}  // namespace eng
