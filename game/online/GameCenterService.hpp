#pragma once

#include <memory>

#include "engine/core/Signal.hpp"
#include "engine/device/GameServiceBinding.hpp"
#include "game/online/IOnlineGameService.hpp"

namespace game {

/// The game service of the first kind; the signed-in state is read live from its controller.
class GameCenterService final : public IOnlineGameService {
  public:
    static constexpr const char* SERVICE_NAME = "Game Center";

    /// Listens to the controller's events; a null controller makes a service that does nothing.
    explicit GameCenterService(std::shared_ptr<eng::GameServiceBinding> controller);
    ~GameCenterService() override;
    GameCenterService(const GameCenterService&) = delete;
    GameCenterService& operator=(const GameCenterService&) = delete;

    /// Whether this kind's binding reports the service on this device.
    static bool isSupported();

    std::string getServiceName() const override { return SERVICE_NAME; }
    void authenticate() override;
    bool isAuthenticated() const override;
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
    void welcome();
    bool usable() const { return controller_ && controller_->isSupported(); }

    std::shared_ptr<eng::GameServiceBinding> controller_;
    eng::Signal<> authSignal_;
    eng::Signal<eng::GameServiceEvent>::Id eventsId_ = 0;
};

}  // namespace game
