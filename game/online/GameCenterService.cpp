/*
 * Connects the game to the platform's game service through a binding that may be null. Requests go
 * out only when the player is signed in, or, for signing in, when the service is usable. Sign-in
 * and score outcomes come back later as events, which onEvent() turns into notices, the
 * authentication signal and, on failure or sign-out, disabled leaderboards.
 */
#include "game/online/GameCenterService.hpp"

#include "game/NotificationSystem.hpp"
#include "game/database/Database.hpp"
#include "game/online/OnlineServices.hpp"

namespace game {

GameCenterService::GameCenterService(std::shared_ptr<eng::GameServiceBinding> controller)
    : controller_(std::move(controller)) {
    // The callback holds a bare this, so the destructor has to remove it: the binding is shared
    // and can outlive this object.
    if (controller_) eventsId_ = controller_->events.add([this](eng::GameServiceEvent e) { onEvent(e); });
}

GameCenterService::~GameCenterService() {
    if (controller_) controller_->events.remove(eventsId_);
}

bool GameCenterService::isSupported() {
    return OnlineServices::binding(eng::GameServiceKind::GameCenter)->isSupported();
}

bool GameCenterService::isAuthenticated() const {
    // Also covers a missing binding, which is why methods that test this first use controller_
    // without another check.
    return controller_ && controller_->isAuthenticated();
}

// Does not test the binding itself: call it only after isAuthenticated() has returned true.
// Without a local player there is no name to greet, so nothing is shown.
void GameCenterService::welcome() {
    if (controller_->hasLocalPlayer()) NotificationSystem::notify("Welcome " + controller_->playerName());
}

// A player who is already signed in is only greeted. Otherwise the request is started and a
// loading notice shown; the result arrives through onEvent().
void GameCenterService::authenticate() {
    if (!usable()) return;
    if (isAuthenticated()) {
        welcome();
        return;
    }
    controller_->authenticate();
    NotificationSystem::notifyLoading("Connecting to " + getServiceName());
}

void GameCenterService::submitScore(std::int32_t score, int levelId) {
    if (!isAuthenticated()) return;
    const auto id = OnlineServices::leaderboardId(levelId);
    // A level without a leaderboard is skipped silently, with no notice to the player.
    if (!id) return;
    controller_->submitScore(*id, score);  // the outcome's notice comes with the result event
}

void GameCenterService::reportAchievementFinishLevel(int levelId) {
    if (!isAuthenticated()) return;
    const auto id = OnlineServices::achievementId(levelId);
    if (!id) return;
    controller_->reportAchievement(*id);
}

void GameCenterService::showAchievementsWindow() {
    if (!isAuthenticated()) return;
    controller_->showAchievements();
    NotificationSystem::notify("Opening " + getServiceName(), 6);
}

void GameCenterService::showLeaderboardsWindow(int levelId) {
    if (!isAuthenticated()) return;
    const auto id = OnlineServices::leaderboardId(levelId);
    if (!id) return;
    controller_->showLeaderboard(*id);
    NotificationSystem::notify("Showing " + getServiceName(), 3);
}

std::string GameCenterService::getPlayerName() const {
    // Signed out, unusable or without a local player, the name is an empty string, so callers need
    // no check of their own before asking.
    if (!usable() || !controller_->isAuthenticated() || !controller_->hasLocalPlayer()) return {};
    return controller_->playerName();
}

void GameCenterService::onEvent(eng::GameServiceEvent event) {
    using E = eng::GameServiceEvent;
    switch (event) {
        // Only passes the signal on. The greeting is left to StateChanged, so the player is not
        // welcomed twice.
        case E::SignedIn:
            // The loading notice stays until the changed state follows.
            authSignal_.dispatch();
            break;
        case E::SignInFailed:
            // Done before the signal, so its listeners already find the leaderboards disabled.
            Database::disableLeaderboards();
            authSignal_.dispatch();
            NotificationSystem::notify("Could not connect to  " + getServiceName());
            break;
        case E::StateChanged:
            authSignal_.dispatch();
            // This event covers both directions, so the current state decides between the sign-out
            // notice and the greeting.
            if (!isAuthenticated()) {
                Database::disableLeaderboards();
                NotificationSystem::notify(getServiceName() + " disabled");
            } else {
                welcome();
            }
            break;
        case E::LeaderboardClosed:
            NotificationSystem::notify(getServiceName() + " closed");
            break;
        case E::ScoreOk:
            NotificationSystem::notify("Score submited to  " + getServiceName());
            break;
        case E::ScoreFailed:
            NotificationSystem::notify("Could not submit score to " + getServiceName());
            break;
        default:
            break;  // achievement results and the other kind's events say nothing
    }
}

}  // namespace game
