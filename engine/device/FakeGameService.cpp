/*
 * Plays a game service from a script. Calls are recorded and their outcomes put in `due_`;
 * `update` then applies each one to the signed-in state and dispatches it. A test therefore queues
 * its answers first, makes the call, and sees the result only after `update`.
 */
#include "engine/device/FakeGameService.hpp"

#include <stdexcept>

namespace eng {

FakeGameService::FakeGameService(GameServiceKind kind, bool supported) : kind_(kind), supported_(supported) {}

void FakeGameService::queueSignIn(bool ok) {
    signIns_.push_back(ok);
}

void FakeGameService::queueEvent(GameServiceEvent event, std::optional<bool> signedIn) {
    due_.push_back({event, signedIn});
}

void FakeGameService::record(std::string op, std::vector<std::string> args) {
    calls_.push_back({std::move(op), std::move(args)});
}

void FakeGameService::authenticate() {
    // Recorded before the throw, so a refused sign-in also shows in `calls()`.
    record("authenticate");
    if (!throwMessage_.empty()) throw std::runtime_error(throwMessage_);
    // Neither a throw nor an unsupported service uses up a queued answer; it stays for a later
    // sign-in.
    if (!supported_) return;
    bool ok = defaultSignIn_;
    if (!signIns_.empty()) {
        ok = signIns_.front();
        signIns_.pop_front();
    }
    if (!ok) {
        due_.push_back({GameServiceEvent::SignInFailed, false});
    } else if (kind_ == GameServiceKind::GameCenter) {
        // The first kind reports the sign-in and then the changed state.
        due_.push_back({GameServiceEvent::SignedIn, true});
        due_.push_back({GameServiceEvent::StateChanged, true});
    } else {
        due_.push_back({GameServiceEvent::SignedIn, true});
    }
}

void FakeGameService::submitScore(const std::string& leaderboardId, std::int32_t score) {
    record("submitScore", {leaderboardId, std::to_string(score)});
    // The empty `signedIn` leaves the signed-in state as it is.
    if (supported_)
        due_.push_back({submitsSucceed_ ? GameServiceEvent::ScoreOk : GameServiceEvent::ScoreFailed, {}});
}

void FakeGameService::reportAchievement(const std::string& achievementId) {
    record("reportAchievement", {achievementId});
    if (supported_) {
        due_.push_back(
            {submitsSucceed_ ? GameServiceEvent::AchievementOk : GameServiceEvent::AchievementFailed, {}});
    }
}

// Only recorded: no event follows by itself, so a test that needs the closing queues
// `LeaderboardClosed`.
void FakeGameService::showLeaderboard(const std::string& leaderboardId) {
    record("showLeaderboard", {leaderboardId});
}

void FakeGameService::showAchievements() {
    record("showAchievements");
}

void FakeGameService::update() {
    auto due = std::move(due_);
    due_.clear();  // events queued by listeners wait for the next update
    for (const auto& d : due) {
        // Set before the dispatch, so a listener that asks `isAuthenticated` already sees the new
        // state.
        if (d.signedIn) signedIn_ = *d.signedIn;
        events.dispatch(d.event);
    }
}

}  // namespace eng
