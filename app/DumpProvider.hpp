#pragma once

#include "app/Json.hpp"

namespace app {

/// Where the state dump's fields come from. The runner writes frame, time and log itself; each other field is
/// one call here, made at dump time. The defaults (null, or an empty list for list fields) stand in until the
/// game provides the field.
class DumpProvider {
  public:
    virtual ~DumpProvider() = default;
    /// The current screen state's class name.
    virtual Json screen() const { return nullptr; }
    /// The gameplay state, or null outside it.
    virtual Json game() const { return nullptr; }
    /// The HUD, or null outside the gameplay state.
    virtual Json hud() const { return nullptr; }
    /// The controls of the current screen and popup, in draw order.
    virtual Json ui() const { return Json::array(); }
    /// Sound groups, music, plays and stops.
    virtual Json audio() const { return nullptr; }
    /// The save store, read back from storage.
    virtual Json store() const { return nullptr; }
    /// The error report.
    virtual Json report() const { return nullptr; }
    /// HTTP posts made.
    virtual Json http() const { return Json::array(); }
    /// The game-service binding and its calls.
    virtual Json service() const { return nullptr; }
    /// Notification bar texts.
    virtual Json notices() const { return Json::array(); }
    /// "Save As" dialogs shown.
    virtual Json dialogs() const { return Json::array(); }
    /// Actions the touch layer raised.
    virtual Json input() const { return nullptr; }
};

}  // namespace app
