/*
 * Plays back scripted answers: an opening takes the front of the queue or else the standing
 * answer, and its selection waits for a poll to deliver it.
 */
#include "engine/device/ScriptedSaveDialog.hpp"

#include <stdexcept>

namespace eng {

ScriptedSaveDialog::ScriptedSaveDialog(Answer answer) : answer_(answer) {}

void ScriptedSaveDialog::queue(Answer answer, std::filesystem::path chosen) {
    queued_.emplace_back(answer, std::move(chosen));
}

void ScriptedSaveDialog::open(const std::string& title, const std::filesystem::path& proposed,
                              Callback onSelect) {
    openings_.push_back({title, proposed});
    Answer answer = answer_;
    std::filesystem::path chosen;
    if (!queued_.empty()) {
        answer = queued_.front().first;
        chosen = std::move(queued_.front().second);
        queued_.pop_front();
    }
    // By now the opening is recorded and its queued answer used up, but no callback is kept, so a
    // failed opening delivers nothing.
    if (answer == Answer::Fail) throw std::runtime_error("the save dialog could not be opened");
    Selection selection;
    selection.chosen = answer == Answer::Accept || answer == Answer::NoDialog;
    selection.dialogShown = answer != Answer::NoDialog;
    if (selection.chosen) selection.path = chosen.empty() || !selection.dialogShown ? proposed : chosen;
    pending_.push_back({std::move(onSelect), std::move(selection)});
}

void ScriptedSaveDialog::poll() {
    // The list is moved out first, so a callback may open another dialog, whose answer comes with
    // the next poll.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        if (p.callback) p.callback(p.selection);
    }
}

}  // namespace eng
