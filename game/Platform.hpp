#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace eng {
class Engine;
class OverlayLayer;
class OverlayStage;
class TouchRouter;
class Renderer;
class Runtime;
class SaveDialog;
class SoundManager;
class Stage;
}  // namespace eng

namespace game {

/// What the device gives the game: filled once by the application before start-up, for a window or a headless
/// run.
struct Platform final {
    eng::Engine* engine = nullptr;
    eng::Renderer* renderer = nullptr;
    eng::Stage* stage = nullptr;
    eng::Runtime* runtime = nullptr;
    eng::SoundManager* sound = nullptr;
    eng::SaveDialog* saveDialog = nullptr;
    /// The device's native overlay above the game picture (device px).
    eng::OverlayStage* nativeStage = nullptr;
    /// The overlay's two layers: the letterbox bars, then the notification bar above them.
    eng::OverlayLayer* middleLayer = nullptr;
    eng::OverlayLayer* frontLayer = nullptr;
    /// Routes touches from the stage down to the controls and up to the game's touch layer.
    eng::TouchRouter* touch = nullptr;
    /// The folder the "Save As" dialog proposes screenshots under (the user's desktop).
    std::filesystem::path desktopDir;
    /// Where failures that the player is offered to report go (the error report, once it is set up).
    std::function<void(const std::string& line, const std::string& error)> reportError;
    /// A short notice for the player (the notification bar, once it is set up).
    std::function<void(const std::string& text)> notify;

    /// The run's platform.
    static Platform& get();
    /// Forgets every handle (tests).
    static void reset();
};

}  // namespace game
