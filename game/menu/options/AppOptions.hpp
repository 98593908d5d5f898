#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/menu/MenuScreen.hpp"

namespace eng {
class Button;
}

namespace game {

class WidgetVolumeOptions;

/// The options: the two volume sliders and, with a game service, the switch that enables it for this game.
class AppOptions final : public MenuScreen {
  public:
    ~AppOptions() override;

    std::string screenName() const override { return "AppOptions"; }
    void onBackKeyPressed() override { backToMainMenu(); }
    /// Stops listening to the service's sign-in events first.
    void changeState(std::shared_ptr<App> next) override;

    /// The switch's label and whether it is enabled, for the store flag and the sign-in state.
    static std::string switchLabel(bool flagOn, bool signedIn, const std::string& serviceName);
    static bool switchEnabled(bool flagOn, bool signedIn);

    /// The switch, or null without a game service.
    eng::Button* leaderboardsEnabledSwitch() const { return switch_.get(); }
    WidgetVolumeOptions* volumeWidget() const { return widget_.get(); }
    void onSwitchLeaderboardsClicked();
    void updateLeaderboardsSwitch();

  protected:
    void initialize() override;
    void leave() override;

  private:
    void stopListening();

    std::shared_ptr<WidgetVolumeOptions> widget_;
    std::shared_ptr<eng::Button> switch_;
    std::optional<std::uint64_t> authListener_;
};

}  // namespace game
