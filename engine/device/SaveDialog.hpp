#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace eng {

/// The platform's "Save As" dialog. `open` returns at once; the selection comes back as a callback from
/// `poll`, which the main loop calls between frames.
class SaveDialog {
  public:
    /// What the player chose.
    struct Selection {
        /// False when the player cancelled.
        bool chosen = false;
        /// The chosen file (the proposed one when no dialog could be shown).
        std::filesystem::path path;
        /// False when no dialog was shown and the proposed path was taken as is (the caller names it to the
        /// player).
        bool dialogShown = true;
    };
    using Callback = std::function<void(const Selection&)>;

    virtual ~SaveDialog() = default;
    /// Opens the dialog on a proposed file; throws std::runtime_error when it cannot be opened.
    virtual void open(const std::string& title, const std::filesystem::path& proposed, Callback onSelect) = 0;
    /// Delivers finished selections on the calling (main) thread.
    virtual void poll() = 0;

    /// The desktop's own dialog (zenity) where installed, else one that takes the proposed path.
    static std::unique_ptr<SaveDialog> makeDesktop();
    /// The user's desktop folder: $XDG_DESKTOP_DIR, else ~/Desktop.
    static std::filesystem::path desktopDir();
};

}  // namespace eng
