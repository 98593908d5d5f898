#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/SignalGuard.hpp"

namespace eng {
class OverlayLayer;
class OverlayNode;
class OverlayStage;
}  // namespace eng

namespace game {

class App;
class PreloaderScreen;

/// The application object: the overlay layers, the start-up steps each guarded and logged, the asset load
/// behind the loading panel, then the first screen.
class Main final {
  public:
    /// The loading panel's fade once everything is loaded, on the game clock.
    static constexpr double PRELOADER_FADE_TIME = 0.5;

    /// Where the first screen comes from when it is not the main menu (the runner's --level).
    using FirstScreen = std::function<std::shared_ptr<App>()>;

    Main();
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    /// The running application object, or null.
    static Main* instance();

    /// Makes sure the application's touch input exists and points it at the whole stage.
    static void ensureInputTouch();
    /// Whether the touch input exists.
    static bool hasInputTouch();

    /// Replaces the main menu as the first screen.
    void setFirstScreen(FirstScreen make) { firstScreen_ = std::move(make); }
    /// Loads from this folder (the one holding assets/) instead of the one found beside the program.
    void setAssetRoot(std::string folder) { assetRoot_ = std::move(folder); }
    /// Called once the loading panel is on stage, before the save store, the game service and the asset
    /// folders are set up: a window shows the panel at once instead of after them.
    void setOnPanelReady(std::function<void()> call) { onPanelReady_ = std::move(call); }

    /// Placed on the native stage: layers, error report, then the start-up steps.
    void addedToStage(eng::OverlayStage& stage);
    /// Once a frame while loading: loads the next slice of assets and reports progress.
    void update();
    /// Whether start-up has handed over to the first screen.
    bool started() const { return started_; }

    /// Chooses the game service and starts the sign-in when the stored option asks for it.
    void onlineServiceSetup();

    /// The loading panel while it exists.
    PreloaderScreen* preloader() const { return preloader_.get(); }

  private:
    void rendererReady();
    void inputSetup();
    void onProgress(double fraction);
    void loaded();
    void startGame();

    std::shared_ptr<eng::OverlayNode> self_;  // the application object's own node, holding the panel
    std::shared_ptr<PreloaderScreen> preloader_;
    std::shared_ptr<eng::OverlayLayer> ownMiddle_, ownFront_;  // when the platform brings none
    FirstScreen firstScreen_;
    std::function<void()> onPanelReady_;
    // The fade into the first screen is bound to this: it never reaches an application object that is gone.
    eng::SignalGuard guard_;
    std::string assetRoot_;
    bool loading_ = false;
    bool loadedOnce_ = false;
    bool started_ = false;
};

}  // namespace game
