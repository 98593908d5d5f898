#pragma once

#include <exception>
#include <string>

#include "app/Host.hpp"
#include "app/LogRecorder.hpp"
#include "app/RunOptions.hpp"
#include "engine/core/Log.hpp"

namespace app {

/// What both loops share: the log, the per-frame and end outputs, and errors turned into debug lines.
class Driver final {
  public:
    Driver(const RunOptions& options, Host& host) : options_(options), host_(host) {}

    template <typename F>
    void guarded(F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            eng::log::debug(e.what());
        }
    }

    void beginFrame(long n);
    void frameOutputs(double time);
    void endOutputs(double time);
    bool quit() const;

    long frame() const { return frame_; }
    int exitCode() const { return failed_ ? 1 : 0; }

  private:
    void writeShot(const std::string& path);
    void writeDump(const std::string& path, double time);

    const RunOptions& options_;
    Host& host_;
    LogRecorder log_;
    long frame_ = 0;
    bool failed_ = false;
};

}  // namespace app
