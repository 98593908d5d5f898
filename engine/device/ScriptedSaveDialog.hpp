#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/SaveDialog.hpp"

namespace eng {

/// A scripted save dialog for tests and headless runs: each opening accepts, cancels or fails as told, or
/// stands for a desktop without a dialog (the proposed file is taken, none was shown).
class ScriptedSaveDialog final : public SaveDialog {
  public:
    enum class Answer { Accept, Cancel, Fail, NoDialog };

    /// One opening as seen by the dialog.
    struct Opening {
        std::string title;
        std::filesystem::path proposed;
    };

    /// Every opening gets this answer unless one was queued.
    explicit ScriptedSaveDialog(Answer answer = Answer::Accept);

    /// Queues the answer of the next opening; an accepted path other than the proposed one may be given.
    void queue(Answer answer, std::filesystem::path chosen = {});
    void open(const std::string& title, const std::filesystem::path& proposed, Callback onSelect) override;
    /// Delivers the answers of earlier openings (one poll after `open`, like the real dialog).
    void poll() override;

    const std::vector<Opening>& openings() const { return openings_; }

  private:
    struct Pending {
        Callback callback;
        Selection selection;
    };
    Answer answer_;
    std::deque<std::pair<Answer, std::filesystem::path>> queued_;
    std::vector<Pending> pending_;
    std::vector<Opening> openings_;
};

}  // namespace eng
