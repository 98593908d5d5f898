/*
 * Answers the game's service calls from the key-value store and reports outcomes later. Submitting
 * a score, reporting an achievement or closing the leaderboard queues an event in due_, and update
 * dispatches the queue, so listeners run from update rather than inside the call. Sign-in waits
 * for update too, through two flags.
 */
#include "engine/device/LocalGameService.hpp"

#include <cmath>

#include "engine/device/KeyValueStore.hpp"

namespace eng {

LocalGameService::LocalGameService(GameServiceKind kind, KeyValueStore& store, std::string playerName)
    : kind_(kind), store_(store), playerName_(std::move(playerName)) {}

void LocalGameService::authenticate() {
    if (signedIn_ || signingIn_) return;
    signingIn_ = true;
}

void LocalGameService::submitScore(const std::string& leaderboardId, std::int32_t score) {
    const std::string key = std::string(kScorePrefix) + leaderboardId;
    const auto best = bestScore(leaderboardId);
    // An equal or lower score writes nothing: with 500 stored, 400 leaves the store alone but
    // still queues ScoreOk.
    if (!best || score > *best) {
        store_.putNumber(key, static_cast<double>(score));
        store_.flush();
    }
    due_.push_back(GameServiceEvent::ScoreOk);
}

void LocalGameService::reportAchievement(const std::string& achievementId) {
    if (!hasAchievement(achievementId)) {
        store_.putBool(std::string(kAchievementPrefix) + achievementId, true);
        store_.flush();
    }
    due_.push_back(GameServiceEvent::AchievementOk);
}

std::optional<std::int32_t> LocalGameService::bestScore(const std::string& leaderboardId) const {
    const std::string key = std::string(kScorePrefix) + leaderboardId;
    if (!store_.has(key)) return std::nullopt;
    const double v = store_.getNumber(key);
    // NaN also stands for a value of another type, and casting it to an integer would be
    // undefined.
    if (std::isnan(v)) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

bool LocalGameService::hasAchievement(const std::string& achievementId) const {
    const std::string key = std::string(kAchievementPrefix) + achievementId;
    return store_.has(key) && store_.getBool(key).value_or(false);
}

void LocalGameService::showLeaderboard(const std::string& leaderboardId) {
    if (windowHook_) windowHook_(Window::Leaderboard, leaderboardId);
}

void LocalGameService::showAchievements() {
    if (windowHook_) windowHook_(Window::Achievements, {});
}

void LocalGameService::closeLeaderboard() {
    due_.push_back(GameServiceEvent::LeaderboardClosed);
}

void LocalGameService::update() {
    // Taken out first, so an event queued by a listener waits for the next update instead of
    // growing the vector being looped over.
    auto due = std::move(due_);
    due_.clear();
    if (signingIn_) {
        signingIn_ = false;
        signedIn_ = true;
        // Sign-in goes ahead of waiting events: a queued ScoreOk comes after SignedIn and, for
        // GameCenter, StateChanged.
        due.insert(due.begin(), GameServiceEvent::SignedIn);
        if (kind_ == GameServiceKind::GameCenter) due.insert(due.begin() + 1, GameServiceEvent::StateChanged);
    }
    for (const auto e : due) events.dispatch(e);
}

}  // namespace eng
