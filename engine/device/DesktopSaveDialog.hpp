#pragma once

#include <memory>

#include "engine/device/SaveDialog.hpp"

namespace eng {

/// The desktop's save dialog (zenity --file-selection --save, from an argument vector) run off the main
/// thread; without zenity, the proposed path is selected as is. Missing folders of the proposed path are made
/// first.
class DesktopSaveDialog final : public SaveDialog {
  public:
    /// `useZenity` false takes the proposed path without a dialog.
    explicit DesktopSaveDialog(bool useZenity);
    ~DesktopSaveDialog() override;

    void open(const std::string& title, const std::filesystem::path& proposed, Callback onSelect) override;
    void poll() override;
    /// Blocks until every open dialog has been answered (its callback still waits for `poll`).
    void waitAll();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
