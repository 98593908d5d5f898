/*
 * Stores posts and callbacks in memory; polling empties the waiting list first, so a post made
 * inside a callback waits for the next poll.
 */
#include "engine/device/RecordingFormPoster.hpp"

namespace eng {

void RecordingFormPoster::post(const std::string& url, const FormFields& fields, Callback onDone) {
    posts_.push_back({url, fields});
    waiting_.push_back(std::move(onDone));
}

void RecordingFormPoster::poll() {
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& cb : waiting) {
        if (cb) cb(reply_);
    }
}

}  // namespace eng
