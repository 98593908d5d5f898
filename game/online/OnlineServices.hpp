#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/device/GameServiceBinding.hpp"
#include "game/online/IOnlineGameService.hpp"

namespace game {

class Session;

/// The active game service (chosen once at start-up), the platform bindings it is built on, and the look-ups
/// that give a level's leaderboard and achievement ids in the active service's form.
class OnlineServices final {
  public:
    /// A level id -> its id in the active service, or none.
    using IdLookup = std::function<std::optional<std::string>(int levelId)>;

    OnlineServices() = delete;

    /// The active service, or null.
    static IOnlineGameService* gameService();
    static void setGameService(std::unique_ptr<IOnlineGameService> service);
    /// Which kind the active service is, or none.
    static std::optional<eng::GameServiceKind> activeKind();

    /// Replaces the platform's binding of that binding's kind (tests and headless runs install fakes).
    static void setBinding(std::shared_ptr<eng::GameServiceBinding> binding);
    /// The binding of a kind: the one set, else the platform's (made on first ask).
    static std::shared_ptr<eng::GameServiceBinding> binding(eng::GameServiceKind kind);

    /// The chapter registry's look-ups for leaderboard and achievement ids (unset: every level has none).
    static void setLevelIds(IdLookup leaderboard, IdLookup achievement);
    static std::optional<std::string> leaderboardId(int levelId);
    static std::optional<std::string> achievementId(int levelId);

    /// The start-up's choice of service and sign-in, with its log lines and notices; the caller logs the
    /// step.
    static void setup();
    /// Delivers the bindings' due events; the main loop calls it between frames.
    static void update();

    /// Starts the service in the session, which owns it.
    static void startIn(Session& session);
};

}  // namespace game
