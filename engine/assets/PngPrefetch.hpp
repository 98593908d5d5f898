#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/display/Bitmap.hpp"

namespace eng {

/// Decodes PNG files on worker threads, in the order given, ahead of the loading that needs them: a load
/// takes each picture when it comes to it, decoding it itself when no worker has begun it yet. The pixels
/// are those of Bitmap::loadPng, and so are its errors.
class PngPrefetch final {
  public:
    PngPrefetch(std::vector<std::string> paths, unsigned workers);
    ~PngPrefetch();
    PngPrefetch(const PngPrefetch&) = delete;
    PngPrefetch& operator=(const PngPrefetch&) = delete;

    /// The picture of that file, once; a path not given, or taken before, is decoded here.
    Bitmap take(const std::string& path);

  private:
    enum class Step { Waiting, Decoding, Done, Taken };
    struct Slot {
        std::string path;
        Step step = Step::Waiting;
        std::optional<Bitmap> pixels;
        std::exception_ptr error;
    };

    void work();

    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<Slot> slots_;
    std::unordered_map<std::string, std::size_t> index_;
    std::size_t next_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace eng
