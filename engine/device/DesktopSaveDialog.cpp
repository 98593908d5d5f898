/*
 * Turns a save request into a selection that `poll` hands to the caller's callback. `open` either
 * queues the proposed path at once or starts a detached thread that runs zenity and queues its
 * answer. Both ways end in the one `done` list, guarded by the shared mutex, so a callback runs
 * inside `poll` and not inside `open`. `waitAll` waits for the threads only; `poll` must still
 * follow it.
 */
#include "engine/device/DesktopSaveDialog.hpp"

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/device/Process.hpp"

namespace eng {

struct DesktopSaveDialog::Impl {
    struct Done {
        Callback callback;
        Selection selection;
    };
    // Shared with the dialog threads, which may outlive the dialog object while the player still looks at it.
    struct Shared {
        std::mutex mutex;
        std::condition_variable answered;
        // Answers waiting for the next `poll`.
        std::vector<Done> done;
        // Dialog threads that have not answered yet; `waitAll` waits for zero.
        std::size_t open = 0;
    };
    bool useZenity = false;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

DesktopSaveDialog::DesktopSaveDialog(bool useZenity) : impl_(std::make_unique<Impl>()) {
    impl_->useZenity = useZenity;
}

// Defined here, where `Impl` is complete, as `unique_ptr` needs. A thread still running keeps
// `Shared` alive through its own pointer, but its callback is not called any more.
DesktopSaveDialog::~DesktopSaveDialog() = default;

void DesktopSaveDialog::open(const std::string& title, const std::filesystem::path& proposed,
                             Callback onSelect) {
    std::error_code ec;
    // A failure here is ignored; the dialog or the later save has to cope with a missing folder.
    if (proposed.has_parent_path()) std::filesystem::create_directories(proposed.parent_path(), ec);
    auto shared = impl_->shared;
    if (!impl_->useZenity) {
        std::lock_guard lock(shared->mutex);
        shared->done.push_back({std::move(onSelect), Selection{true, proposed, false}});
        return;
    }
    std::vector<std::string> argv{"zenity", "--file-selection", "--save", "--title=" + title,
                                  "--filename=" + proposed.string()};
    {
        std::lock_guard lock(shared->mutex);
        // Counted before the thread starts: a quick thread could otherwise decrement first and
        // wrap the unsigned count.
        ++shared->open;
    }
    try {
        std::thread([shared, argv = std::move(argv), proposed, cb = std::move(onSelect)]() mutable {
            Selection selection;
            const auto result = Process::run(argv);
            if (!result) {
                log::engine("save dialog: zenity could not be started");
            } else if (result->exitCode == 0) {
                std::string path = result->output;
                while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
                // zenity ends the path with a newline: "/tmp/a.png\n" becomes "/tmp/a.png", and an
                // output of newlines alone counts as nothing chosen.
                selection.chosen = !path.empty();
                selection.path = path;
            }
            std::lock_guard lock(shared->mutex);
            shared->done.push_back({std::move(cb), std::move(selection)});
            --shared->open;
            shared->answered.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        std::lock_guard lock(shared->mutex);
        // No thread was started, so its count is taken back, or `waitAll` would block for good.
        --shared->open;
        throw std::runtime_error(std::string("cannot open the save dialog: ") + e.what());
    }
}

void DesktopSaveDialog::waitAll() {
    std::unique_lock lock(impl_->shared->mutex);
    impl_->shared->answered.wait(lock, [this] { return impl_->shared->open == 0; });
}

void DesktopSaveDialog::poll() {
    std::vector<Impl::Done> done;
    {
        std::lock_guard lock(impl_->shared->mutex);
        // Taken out under the lock and called without it, so a callback may call `open` again; an
        // answer queued meanwhile waits for the next `poll`.
        done.swap(impl_->shared->done);
    }
    for (auto& d : done) {
        if (d.callback) d.callback(d.selection);
    }
}

}  // namespace eng
