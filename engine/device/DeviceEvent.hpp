#pragma once

namespace eng {

/// One event from the device: a key going down or up, or a change in the application's lifecycle.
struct DeviceEvent final {
    enum class Type { KeyDown, KeyUp, Activate, Deactivate, Exiting };

    /// The device's key codes the game acts on; other keys keep their desktop code.
    static constexpr int kBack = 16777238;
    static constexpr int kMenu = 16777234;
    static constexpr int kBackspace = 8;
    static constexpr int kEscape = 27;
    static constexpr int kSpace = 32;

    Type type = Type::Activate;
    /// Key code (key events only).
    int keyCode = 0;
    /// Whether a key-down is an auto-repeat of a held key (delivered raw; screens filter).
    bool repeat = false;

    bool operator==(const DeviceEvent&) const = default;
};

}  // namespace eng
