/*
 * Keeps the active game service, the platform bindings and the level-id look-ups in one state,
 * which startIn hands to the session and the other calls reach through slot. setup picks the
 * service by asking the bindings what the device supports, then signs in if leaderboards are
 * enabled. From then on update drives the bindings, whose events reach the service through its own
 * subscription.
 */
#include "game/online/OnlineServices.hpp"

#include <exception>

#include "game/NotificationSystem.hpp"
#include "game/ReportSystem.hpp"
#include "game/Session.hpp"
#include "game/database/Database.hpp"
#include "game/online/GameCenterService.hpp"
#include "game/online/GooglePlayGames.hpp"

namespace game {
namespace {

struct OnlineState {
    std::shared_ptr<eng::GameServiceBinding> gameCenter;
    std::shared_ptr<eng::GameServiceBinding> playGames;
    // Declared after the bindings so that it is destroyed first: the service unsubscribes from a live
    // binding.
    std::unique_ptr<IOnlineGameService> service;
    OnlineServices::IdLookup leaderboard;
    OnlineServices::IdLookup achievement;

    std::shared_ptr<eng::GameServiceBinding>& slot(eng::GameServiceKind kind) {
        // Every kind other than GameCenter shares the playGames slot.
        return kind == eng::GameServiceKind::GameCenter ? gameCenter : playGames;
    }
};

ServiceSlot<OnlineState> slot("OnlineServices");

OnlineState& state() {
    return slot.get();
}

}  // namespace

IOnlineGameService* OnlineServices::gameService() {
    return state().service.get();
}

void OnlineServices::setGameService(std::unique_ptr<IOnlineGameService> service) {
    state().service = std::move(service);
}

// Tells the kind by the service's class, so a service of another class gives none, just as a null
// one does.
std::optional<eng::GameServiceKind> OnlineServices::activeKind() {
    const auto* s = gameService();
    if (!s) return std::nullopt;
    if (dynamic_cast<const GameCenterService*>(s)) return eng::GameServiceKind::GameCenter;
    if (dynamic_cast<const GooglePlayGames*>(s)) return eng::GameServiceKind::PlayGames;
    return std::nullopt;
}

// Belongs before setup: a service already made keeps its old binding and stays subscribed to it,
// while update drives only the new one.
void OnlineServices::setBinding(std::shared_ptr<eng::GameServiceBinding> binding) {
    if (!binding) return;
    // Read before the move, which leaves binding empty.
    const auto kind = binding->kind();
    state().slot(kind) = std::move(binding);
}

std::shared_ptr<eng::GameServiceBinding> OnlineServices::binding(eng::GameServiceKind kind) {
    auto& b = state().slot(kind);
    // Keeps the platform's binding in the slot, so isSupported() and the service made after it use
    // the same object.
    if (!b) b = eng::GameServiceBinding::platform(kind);
    return b;
}

void OnlineServices::setLevelIds(IdLookup leaderboard, IdLookup achievement) {
    state().leaderboard = std::move(leaderboard);
    state().achievement = std::move(achievement);
}

std::optional<std::string> OnlineServices::leaderboardId(int levelId) {
    const auto& f = state().leaderboard;
    // Calling an empty std::function would throw, so an unset look-up is answered here with none.
    return f ? f(levelId) : std::nullopt;
}

std::optional<std::string> OnlineServices::achievementId(int levelId) {
    const auto& f = state().achievement;
    return f ? f(levelId) : std::nullopt;
}

void OnlineServices::setup() {
    // Game Center is asked first and wins if both kinds are supported.
    if (GameCenterService::isSupported()) {
        setGameService(std::make_unique<GameCenterService>(binding(eng::GameServiceKind::GameCenter)));
        ReportSystem::message("Game Center is supported");
    } else if (GooglePlayGames::isSupported()) {
        setGameService(std::make_unique<GooglePlayGames>(binding(eng::GameServiceKind::PlayGames)));
        ReportSystem::message("Google Play Games is supported");
    } else {
        ReportSystem::message("No game service supported");
    }
    // Read back from the state because a service installed earlier by setGameService is still
    // there when neither kind is supported.
    IOnlineGameService* service = gameService();
    if (Database::isLeaderboardsEnabled()) {
        if (service) {
            try {
                service->authenticate();
                ReportSystem::message("Game service connection started ok");
            } catch (const std::exception& e) {
                ReportSystem::error("Game service connection start problem", e);
            }
        } else {
            NotificationSystem::notify("No leaderboards service found in your device");
            // With the setting off and no service, a later setup shows no notice.
            Database::disableLeaderboards();
        }
    } else if (service) {
        NotificationSystem::notify("You can enable " + service->getServiceName() + " on Options");
    }
}

void OnlineServices::update() {
    auto& s = state();
    // Copies: a listener may replace a binding while its events are delivered.
    for (auto b : {s.gameCenter, s.playGames}) {
        if (b) b->update();
    }
}

void OnlineServices::startIn(Session& session) {
    session.start(slot, std::make_unique<OnlineState>());
}

}  // namespace game
