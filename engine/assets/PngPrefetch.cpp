#include "engine/assets/PngPrefetch.hpp"

#include <SDL_image.h>
#include <SDL_thread.h>

#include <system_error>
#include <utility>

namespace eng {

PngPrefetch::PngPrefetch(std::vector<std::string> paths, unsigned workers) {
    slots_.reserve(paths.size());
    for (std::string& p : paths) {
        if (index_.contains(p)) continue;
        index_.emplace(p, slots_.size());
        Slot slot;
        slot.path = std::move(p);
        slots_.push_back(std::move(slot));
    }
    if (slots_.empty()) return;
    // The image library starts its decoders once, here, before any worker asks for them.
    IMG_Init(IMG_INIT_PNG);
    try {
        for (unsigned i = 0; i < workers && i < slots_.size(); ++i)
            workers_.emplace_back([this] {
                work();
                // The library keeps its error text per thread and frees it only for threads it started
                // itself.
                SDL_TLSCleanup();
            });
    } catch (const std::system_error&) {
        // No more threads to be had: those running decode ahead, take() decodes what none began.
    }
}

PngPrefetch::~PngPrefetch() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    for (std::thread& t : workers_) t.join();
}

void PngPrefetch::work() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        while (next_ < slots_.size() && slots_[next_].step != Step::Waiting) ++next_;
        if (next_ >= slots_.size()) return;
        Slot& slot = slots_[next_];
        slot.step = Step::Decoding;
        const std::string path = slot.path;
        lock.unlock();
        std::optional<Bitmap> pixels;
        std::exception_ptr error;
        try {
            pixels = Bitmap::loadPng(path);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        slot.pixels = std::move(pixels);
        slot.error = error;
        slot.step = Step::Done;
        done_.notify_all();
    }
}

Bitmap PngPrefetch::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    const auto it = index_.find(path);
    if (it == index_.end()) {
        lock.unlock();
        return Bitmap::loadPng(path);
    }
    Slot& slot = slots_[it->second];
    if (slot.step == Step::Waiting || slot.step == Step::Taken) {
        slot.step = Step::Taken;
        lock.unlock();
        return Bitmap::loadPng(path);
    }
    done_.wait(lock, [&] { return slot.step == Step::Done; });
    slot.step = Step::Taken;
    if (slot.error) std::rethrow_exception(std::exchange(slot.error, nullptr));
    Bitmap out = std::move(*slot.pixels);
    slot.pixels.reset();
    return out;
}

}  // namespace eng
