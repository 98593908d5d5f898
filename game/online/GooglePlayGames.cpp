/*
 * Passes sign-in, score, achievement and leaderboard requests to the platform binding and tells
 * the player about them in notices. Answers come back as events to onEvent, which alone changes
 * the authenticated flag. Score, achievement and leaderboard requests made while that flag is
 * false are dropped, not queued for later.
 */
#include "game/online/GooglePlayGames.hpp"

#include "game/NotificationSystem.hpp"
#include "game/database/Database.hpp"
#include "game/online/OnlineServices.hpp"

namespace game {

GooglePlayGames::GooglePlayGames(std::shared_ptr<eng::GameServiceBinding> binding)
    : binding_(std::move(binding)) {
    if (binding_) eventsId_ = binding_->events.add([this](eng::GameServiceEvent e) { onEvent(e); });
}

GooglePlayGames::~GooglePlayGames() {
    // The listener captures this and the binding is shared, so it may outlive the service; without
    // the removal a later event would call into a destroyed object.
    if (binding_) binding_->events.remove(eventsId_);
}

bool GooglePlayGames::isSupported() {
    return OnlineServices::binding(eng::GameServiceKind::PlayGames)->isSupported();
}

void GooglePlayGames::authenticate() {
    // Covers a null binding too, so the calls below can use binding_ directly.
    if (!supported()) return;
    if (authenticated) {
        NotificationSystem::notify("Welcome " + getPlayerName());
        return;
    }
    binding_->authenticate();
    NotificationSystem::notifyLoading("Connecting to " + getServiceName());
}

void GooglePlayGames::submitScore(std::int32_t score, int levelId) {
    // The flag is set only by the binding's own events, so true also means that binding_ is not
    // null.
    if (!authenticated) return;
    const auto id = OnlineServices::leaderboardId(levelId);
    if (!id) return;
    binding_->submitScore(*id, score);
    NotificationSystem::notify("Reported score to " + getServiceName());
}

void GooglePlayGames::reportAchievementFinishLevel(int levelId) {
    if (!authenticated) return;
    const auto id = OnlineServices::achievementId(levelId);
    if (!id) return;
    binding_->reportAchievement(*id);
}

void GooglePlayGames::showAchievementsWindow() {
    if (!authenticated) return;
    binding_->showAchievements();
    NotificationSystem::notify("Opening " + getServiceName(), 6);
}

void GooglePlayGames::showLeaderboardsWindow(int levelId) {
    if (!authenticated) return;
    const auto id = OnlineServices::leaderboardId(levelId);
    if (!id) return;
    binding_->showLeaderboard(*id);
    NotificationSystem::notify("Opening " + getServiceName(), 6);
}

std::string GooglePlayGames::getPlayerName() const {
    return binding_ ? binding_->playerName() : std::string();
}

void GooglePlayGames::onEvent(eng::GameServiceEvent event) {
    using E = eng::GameServiceEvent;
    switch (event) {
        case E::SignedIn:
            // Set before the dispatch, so that a listener asking isAuthenticated() gets the new
            // answer.
            authenticated = true;
            authSignal_.dispatch();
            NotificationSystem::notify("Welcome " + getPlayerName());
            break;
        case E::SignedOut:
            authenticated = false;
            // While the setting stays off, OnlineServices::setup starts no sign-in and only tells
            // the player about Options.
            Database::disableLeaderboards();
            authSignal_.dispatch();
            NotificationSystem::notify("Disconnected from " + getServiceName());
            break;
        case E::SignInFailed:
            authenticated = false;
            Database::disableLeaderboards();
            authSignal_.dispatch();
            NotificationSystem::notify("Could not connect to " + getServiceName());
            break;
        default:
            break;  // this kind reports nothing else
    }
}

}  // namespace game
