#pragma once

#include <memory>

#include "engine/core/Signal.hpp"
#include "engine/device/GameServiceBinding.hpp"
#include "game/online/IOnlineGameService.hpp"

namespace game {

/// The game service of the second kind; it keeps its own signed-in flag, set by the binding's events.
class GooglePlayGames final : public IOnlineGameService {
  public:
    static constexpr const char* SERVICE_NAME = "Play Games";

    /// Listens to the binding's sign-in, sign-out and failure events.
    explicit GooglePlayGames(std::shared_ptr<eng::GameServiceBinding> binding);
    ~GooglePlayGames() override;
    GooglePlayGames(const GooglePlayGames&) = delete;
    GooglePlayGames& operator=(const GooglePlayGames&) = delete;

    /// Whether this kind's binding reports the service on this device.
    static bool isSupported();

    std::string getServiceName() const override { return SERVICE_NAME; }
    void authenticate() override;
    bool isAuthenticated() const override { return authenticated; }
    ListenerId addAuthEventCallback(AuthListener listener) override {
        return authSignal_.add(std::move(listener));
    }
    void removeAuthEventCallback(ListenerId id) override { authSignal_.remove(id); }
    void submitScore(std::int32_t score, int levelId) override;
    void showAchievementsWindow() override;
    void showLeaderboardsWindow(int levelId) override;
    void reportAchievementFinishLevel(int levelId) override;
    std::string getPlayerName() const override;

  private:
    void onEvent(eng::GameServiceEvent event);
    bool supported() const { return binding_ && binding_->isSupported(); }

    std::shared_ptr<eng::GameServiceBinding> binding_;
    eng::Signal<> authSignal_;
    eng::Signal<eng::GameServiceEvent>::Id eventsId_ = 0;
    bool authenticated = false;
};

}  // namespace game
