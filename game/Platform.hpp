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

class Session;

/// What the device gives the game: filled by the host when it starts the session, for a window or a headless
/// run. The handles are the host's; the session keeps them until it ends.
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

    /// The running session's platform; outside a session a std::logic_error.
    static Platform& get();
    /// The same, or null outside a session (for code on its way out).
    static Platform* find();
    /// Starts the session's platform with the host's handles.
    static void startIn(Session& session, Platform platform);
};

}  // namespace game
